/*
 * Handles pausing, resuming and leaving a level as three coroutines that share the time scale, the
 * listener volume and the pitch of WithSound. Because they write the same values, each entry point
 * stops the pause and continue routines before starting its own. Pausing winds the sound down and
 * then freezes time; continuing and leaving unfreeze first and wait afterwards.
 */
#include "course/GameUI.h"

#include "course/SceneExit.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "run/BaseSystem.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<GameUI> registration("GameUI", [](auto& t) {
  t.field("Scene_is", &GameUI::Scene_is);
  t.field("Next_is", &GameUI::Next_is);
  t.field("Menu_is", &GameUI::Menu_is);
  t.field("To_pause", &GameUI::To_pause);
  t.field("To_from_pause", &GameUI::To_from_pause);
  t.state("WithSound", &GameUI::WithSound);
  t.state("PlayComponent", &GameUI::PlayComponent);
  t.state("GetEnergy", &GameUI::GetEnergy);
  t.state("pitchSaver", &GameUI::pitchSaver);
  t.operation("Pause", &GameUI::Pause);
  t.operation("Continue", &GameUI::Continue);
  t.operation("Reset", &GameUI::Reset);
  t.operation("fReset", &GameUI::fReset);
  t.operation("Next", &GameUI::Next);
  t.operation("Menu", &GameUI::Menu);
  t.operation("fMenu", &GameUI::fMenu);
  t.operation("NeedReset", &GameUI::NeedReset);
});
}  // namespace

void GameUI::onStart() {
  GetEnergy = engine().findObjectOfType<BaseSystem>();
  if (platform::SceneObject* pause = engine().find("Pause"))
    PlayComponent = pause->getComponent<platform::AudioSource>();
  platform::AudioListener::setVolume(engine(), 1);
  WithSound = object().getComponent<platform::AudioSource>();
  // Kept so that a resume can return to the authored pitch, which need not be 1.
  if (platform::AudioSource* s = WithSound.get()) pitchSaver = s->pitch();
  // Without a BaseSystem, Pause does nothing; continuing and leaving still work.
  if (!GetEnergy) engine().log().warning("GameUI on " + object().name() + ": no BaseSystem");
}

void GameUI::playClip(const char* name) {
  if (platform::Animation* a = object().getComponent<platform::Animation>()) a->play(name);
}

void GameUI::playSound(const Clip& clip, bool faster) {
  platform::AudioSource* source = PlayComponent.get();
  if (!source) return;
  if (faster) source->setPitch(1.1f);
  playOnce(source, clip);  // silent while the sound switch has the source off
}

void GameUI::Pause() {
  const BaseSystem* run = GetEnergy.get();
  // Pausing is refused until the run's _Time has passed 2.
  if (!run || run->_Time <= 2) return;
  playSound(To_pause, false);
  stopRoutine(continue_);
  stopRoutine(pause_);
  pause_ = startRoutine(pauseRoutine(), "pause");
}

platform::Routine GameUI::pauseRoutine() {
  playClip("Pause On");
  // From pitch 1 this takes seven steps, ending near 0.02 with the volume down from 1 to about
  // 0.65. Without a source the loop is skipped and the volume stays up until the freeze.
  while (WithSound && WithSound->pitch() > 0.14f) {
    WithSound->setPitch(WithSound->pitch() - 0.14f);
    platform::AudioListener::setVolume(engine(), platform::AudioListener::volume(engine()) - 0.05f);
    co_await platform::waitFixedStep();
  }
  co_await platform::waitSeconds(0.5);
  const BaseSystem* run = GetEnergy.get();
  // Read again after the wait, since the run has moved on: with Distance_of at 500, no freeze
  // happens from 490 onward.
  if (!run || run->Distance_current >= static_cast<float>(run->Distance_of) - 10) co_return;
  if (WithSound) WithSound->setPitch(0);
  co_await platform::waitFixedStep();
  // The freeze comes after the last wait, so a Continue during the waits can still stop this
  // routine with time running.
  engine().time().setTimeScale(0);
  platform::AudioListener::setVolume(engine(), 0);
  frozen_ = true;
}

void GameUI::Continue() {
  playSound(To_from_pause, false);
  stopRoutine(pause_);  // a continue during the pause's wait cancels the pending freeze
  stopRoutine(continue_);
  continue_ = startRoutine(continueRoutine(), "continue");
}

platform::Routine GameUI::continueRoutine() {
  // Time and volume return at once; only the pitch climbs back gradually.
  engine().time().setTimeScale(1);
  platform::AudioListener::setVolume(engine(), 1);
  frozen_ = false;
  playClip("Pause Continue");
  // From 0 this takes about 20 steps; the line after the loop then replaces the result, overshoot
  // included, with the saved pitch.
  while (WithSound && WithSound->pitch() < 1) {
    WithSound->setPitch(WithSound->pitch() + 0.05f);
    co_await platform::waitFixedStep();
  }
  if (WithSound) WithSound->setPitch(pitchSaver);
}

void GameUI::leave(const char* clip, float wait, const std::string& scene) {
  // A pause left running could set the time scale to 0 in the middle of the exit.
  stopRoutine(pause_);
  stopRoutine(continue_);
  startRoutine(leaveRoutine(clip, wait, scene), "leave");
}

// The strings are taken by value because the coroutine outlives the call to leave; references
// could dangle by the time the wait ends.
platform::Routine GameUI::leaveRoutine(std::string clip, float wait, std::string scene) {
  // Has to precede the wait, which counts game time and would not elapse while the scale is 0.
  engine().time().setTimeScale(1);
  platform::AudioListener::setVolume(engine(), 1);
  frozen_ = false;
  playClip(clip.c_str());
  co_await platform::waitSeconds(wait);
  leaveSceneFor(engine(), scene, "GameUI on " + object().name());
}

void GameUI::Reset() {
  playSound(To_from_pause, true);
  leave("Pause Other", 0.4f, Scene_is);
}
// Differs from Reset only in the clip, leaving by way of the finish animation; fMenu pairs with
// Menu in the same way.
void GameUI::fReset() {
  playSound(To_from_pause, true);
  leave("Finish Other", 0.4f, Scene_is);
}
void GameUI::Next() {
  playSound(To_from_pause, true);
  leave("Finish Other", 0.4f, Next_is);
}
void GameUI::Menu() {
  playSound(To_from_pause, true);
  leave("Pause Other", 0.4f, Menu_is);
}
void GameUI::fMenu() {
  playSound(To_from_pause, true);
  leave("Finish Other", 0.4f, Menu_is);
}
// Plays no button sound and leaves after half the usual wait, 0.2 instead of 0.4.
void GameUI::NeedReset() {
  leave("Pause need reset", 0.2f, Scene_is);
}
