#include "run/AudioCentre.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace {
const platform::Registration<AudioCentre> registration("AudioCentre", [](auto& t) {
  t.field("mode", &AudioCentre::mode);
});
}  // namespace

AudioCentre::Clip AudioCentre::pick(const std::vector<Clip>& normal,
                                    const std::vector<Clip>& echo) {
  const std::vector<Clip>* list = mode == 0 ? &normal : mode == 1 ? &echo : nullptr;
  if (!list || list->empty()) return nullptr;
  const int n = static_cast<int>(list->size());
  return (*list)[static_cast<std::size_t>(engine().random().range(0, n))];
}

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
