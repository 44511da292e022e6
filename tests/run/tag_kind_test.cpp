// Which tags the run treats as glass targets and obstacles, and which obstacles a shot clears
// (the autoplay aims only at those).

#include <gtest/gtest.h>

#include "run/TagKind.h"

namespace {

TEST(TagKind, ClassifiesTheContentTags) {
  const struct {
    const char* tag;
    TagKind kind;
    bool obstacle;
    bool shootable;
  } cases[] = {
      {"ShotPyramide", TagKind::Glass, false, false},
      {"ShotOther", TagKind::Blastable, true, true},
      {"ShotPendulumn", TagKind::Blastable, true, true},
      {"ShotPendulumnZ", TagKind::Blastable, true, true},
      {"ShotPod", TagKind::Pod, true, true},
      {"OnlyShot", TagKind::ReturningPod, true, false},
      {"Camera", TagKind::None, false, false},
      {"Untagged", TagKind::None, false, false},
      {"", TagKind::None, false, false},
      {"ShotPendulumnX", TagKind::None, false, false},
  };
  for (const auto& c : cases) {
    const TagKind kind = tagKind(c.tag);
    EXPECT_EQ(kind, c.kind) << c.tag;
    EXPECT_EQ(isObstacle(kind), c.obstacle) << c.tag;
    EXPECT_EQ(isShootableObstacle(kind), c.shootable) << c.tag;
  }
}

}  // namespace
