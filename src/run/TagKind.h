#pragma once
// What the run makes of an object by its tag: the one place that says which tags are glass
// targets, which are obstacles and which of those a shot can clear.

#include <string_view>

// The tags of each kind are in names/Tags.h.
enum class TagKind {
  None,
  Glass,         // ShotPyramide: breaks into shards when shot
  Blastable,     // ShotOther, ShotPendulumn, ShotPendulumnZ: a shot throws it with a blast
  Pod,           // ShotPod: a shot blasts it and sends it back along its return clip
  ReturningPod,  // OnlyShot: a pod on its way back; a shot does nothing to it
};

TagKind tagKind(std::string_view tag);

// Flying into it costs time.
constexpr bool isObstacle(TagKind k) {
  return k == TagKind::Blastable || k == TagKind::Pod || k == TagKind::ReturningPod;
}

// An obstacle that a shot blasts out of the way.
constexpr bool isShootableObstacle(TagKind k) {
  return k == TagKind::Blastable || k == TagKind::Pod;
}
