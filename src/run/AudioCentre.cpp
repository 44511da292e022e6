/*
 * Looks up a sound by number and returns the normal or echo recording that fits the bank's mode.
 * ReturnAudioClip maps the number to a pair of fields; pick then draws at random from a list,
 * while variant returns a single clip. The mode is read on each call, so a change affects later
 * lookups but not clips a caller already keeps.
 */
#include "run/AudioCentre.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace {
const platform::Registration<AudioCentre> registration("AudioCentre", [](auto& t) {
  t.field("CrashPyramides_normal", &AudioCentre::CrashPyramides_normal);
  t.field("CrashPyramides_echo", &AudioCentre::CrashPyramides_echo);
  t.field("Explosion_normal", &AudioCentre::Explosion_normal);
  t.field("Explosion_echo", &AudioCentre::Explosion_echo);
  t.field("LosePyramide_normal", &AudioCentre::LosePyramide_normal);
  t.field("LosePyramide_echo", &AudioCentre::LosePyramide_echo);
  t.field("CameraCollision_normal", &AudioCentre::CameraCollision_normal);
  t.field("CameraCollision_echo", &AudioCentre::CameraCollision_echo);
  t.field("TimeIsUp_normal", &AudioCentre::TimeIsUp_normal);
  t.field("TimeIsUp_echo", &AudioCentre::TimeIsUp_echo);
  t.field("Slab_normal", &AudioCentre::Slab_normal);
  t.field("Slab_echo", &AudioCentre::Slab_echo);
  t.field("CameraCollisionEnd_normal", &AudioCentre::CameraCollisionEnd_normal);
  t.field("CameraCollisionEnd_echo", &AudioCentre::CameraCollisionEnd_echo);
  t.field("LessTime_normal", &AudioCentre::LessTime_normal);
  t.field("LessTime_echo", &AudioCentre::LessTime_echo);
  t.field("SlabCube_normal", &AudioCentre::SlabCube_normal);
  t.field("SlabCube_echo", &AudioCentre::SlabCube_echo);
  t.field("Pod_normal", &AudioCentre::Pod_normal);
  t.field("Pod_echo", &AudioCentre::Pod_echo);
  t.field("mode", &AudioCentre::mode);
});
}  // namespace

AudioCentre::Clip AudioCentre::pick(const std::vector<Clip>& normal,
                                    const std::vector<Clip>& echo) {
  // An unknown mode leaves the list null, which gives the same result as an empty list: no clip.
  const std::vector<Clip>* list = mode == 0 ? &normal : mode == 1 ? &echo : nullptr;
  if (!list || list->empty()) return nullptr;
  const int n = static_cast<int>(list->size());
  // The index must stay below n, so this relies on range leaving out its upper bound: with three
  // clips it may draw 0, 1 or 2.
  return (*list)[static_cast<std::size_t>(engine().random().range(0, n))];
}

// Unlike pick this draws nothing at random, so repeated calls in one mode return the same clip. A
// field left empty in the level data comes back as a null clip.
AudioCentre::Clip AudioCentre::variant(const Clip& normal, const Clip& echo) const {
  if (mode == 0) return normal;
  if (mode == 1) return echo;
  return nullptr;
}

AudioCentre::Clip AudioCentre::ReturnAudioClip(int index) {
  switch (index) {
    case 1:
      return pick(CrashPyramides_normal, CrashPyramides_echo);
    case 2:
      return pick(Explosion_normal, Explosion_echo);
    case 3:
      return variant(LosePyramide_normal, LosePyramide_echo);
    case 4:
      return variant(CameraCollision_normal, CameraCollision_echo);
    case 5:
      return variant(TimeIsUp_normal, TimeIsUp_echo);
    case 6:
      return variant(Slab_normal, Slab_echo);
    case 7:
      return variant(CameraCollisionEnd_normal, CameraCollisionEnd_echo);
    case 8:
      return variant(LessTime_normal, LessTime_echo);
    case 9:
      return variant(SlabCube_normal, SlabCube_echo);
    case 10:
      return variant(Pod_normal, Pod_echo);
    default:
      return nullptr;
  }
}
