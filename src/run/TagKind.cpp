/*
 * Compares the tag with the named constants in turn; a tag that equals none of them gives None.
 */
#include "run/TagKind.h"

#include "names/Tags.h"

TagKind tagKind(std::string_view tag) {
  namespace t = names::tag;
  if (tag == t::ShotPyramide) return TagKind::Glass;
  if (tag == t::ShotOther || tag == t::ShotPendulumn || tag == t::ShotPendulumnZ)
    return TagKind::Blastable;
  if (tag == t::ShotPod) return TagKind::Pod;
  if (tag == t::OnlyShot) return TagKind::ReturningPod;
  return TagKind::None;
}
