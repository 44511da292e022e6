/*
 * Chooses the object's clip at start from its slab, cube and pod flags, and plays it on impact at
 * a volume derived from the velocity. Collisions and direct calls to impact share one path, which
 * starts the ImpactSound routine. That routine holds the play flag, and impacts arriving meanwhile
 * are dropped, not queued.
 */
#include "run/SoundCollision.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "run/AudioCentre.h"
#include "run/PlatformControl.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<SoundCollision> registration("SoundCollision", [](auto& t) {
  t.field("slab", &SoundCollision::slab);
  t.field("cube", &SoundCollision::cube);
  t.field("pod", &SoundCollision::pod);
  t.field("AudioManager", &SoundCollision::AudioManager);
  t.field("Convertation_force", &SoundCollision::Convertation_force);
  t.field("Max_force", &SoundCollision::Max_force);
  t.field("ForPods", &SoundCollision::ForPods);
  t.state("play", &SoundCollision::play);
  t.state("volume", &SoundCollision::volume);
  t.operation("ImpactSound", &SoundCollision::ImpactSound);
});
}  // namespace

void SoundCollision::onStart() {
  platform::AudioSource* source = audioSourceOf(&object());
  if (!source || !AudioManager) return;
  // The flags are tested independently, so the last one set wins: with slab and cube both true the
  // source ends up with clip 9.
  if (slab) source->clip = AudioManager->ReturnAudioClip(6);
  if (cube) source->clip = AudioManager->ReturnAudioClip(9);
  if (pod) {
    source->clip = AudioManager->ReturnAudioClip(10);
    source->setPitch(engine().random().range(0.8f, 1.2f));
  }
}

void SoundCollision::onCollisionEnter(const platform::Collision& collision) {
  impact(collision.velocity);
}

void SoundCollision::impact(const glm::vec3& velocity) {
  if (!(slab || cube) || play) return;
  startRoutine(ImpactSound(velocity.x + velocity.y + velocity.z), "ImpactSound");
}

platform::Routine SoundCollision::ImpactSound(float speedSum) {
  play = true;
  // A sum of -5 with Max_force 10 and Convertation_force 1 gives 0.5. Max_force must not be zero.
  volume = std::fabs(speedSum) / Max_force * Convertation_force;
  if (platform::AudioSource* source = audioSourceOf(&object())) {
    source->setPitch(engine().random().range(0.5f, 1.5f));
    source->setVolume(volume);
    if (source->isActiveAndEnabled()) source->play();
  }
  // The lock lasts four fixed steps whatever the length of the clip, and also when there is no
  // source to play.
  for (int step = 0; step < 4; ++step) co_await platform::waitFixedStep();
  play = false;
}
