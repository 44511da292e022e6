#include "run/Explosion.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "run/AudioCentre.h"
#include "run/PlatformControl.h"
#include "run/SoundCollision.h"

namespace {
const platform::Registration<Explosion> registration("Explosion", [](auto& t) {
  t.field("ExplosionForce", &Explosion::ExplosionForce);
  t.field("Multi_radius", &Explosion::Multi_radius);
  t.field("AudioManager", &Explosion::AudioManager);
  t.field("ExplosionOfPyramide", &Explosion::ExplosionOfPyramide);
  t.field("Touched", &Explosion::Touched);
  t.state("mode", &Explosion::mode);
  t.state("lastForce", &Explosion::lastForce);
  t.operation("inStart", &Explosion::inStart);
  t.operation("StartExplosion", &Explosion::StartExplosion);
});
}  // namespace

void Explosion::inStart(float force) {
  if (platform::SceneObject* touched = Touched.get()) {
    const std::string& tag = touched->tag();
    if (tag == "ShotPyramide") {
      mode = 1;
    } else if (tag == "ShotOther" || tag == "ShotPendulumn" || tag == "ShotPendulumnZ") {
      mode = 2;
    } else if (tag == "ShotPod") {
      if (auto* sound = touched->getComponent<SoundCollision>()) {
        if (PlatformControl* pod = sound->ForPods.get()) {
          pod->using_transform = false;
          pod->using_rotation = false;
          pod->startRoutine(pod->MovePods(), "MovePods");
        }
      }
    }
  }
  startRoutine(StartExplosion(force), "StartExplosion");
}

platform::Routine Explosion::StartExplosion(float force_index) {
  // Shards switched on in the same frame are in place by the next one.
  co_await platform::waitFrame();
  // Each blast pushes with the authored strength times its own factor; the strength is not
  // compounded from blast to blast.
  lastForce = ExplosionForce * force_index;
}
