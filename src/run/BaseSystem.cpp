/*
 * Runs a timed flight as two chains side by side: FlightStep moves the camera on each physics
 * step, and TimeBack takes a second off the budget and then starts itself again. They meet in two
 * flags. TimeBack or a lethal hit sets time_up, which flightStep answers by slowing down;
 * flightStep sets finished through finish(), which stops the countdown. Shots and obstacle hits
 * change the same _Time through their own routines, so the countdown picks up their effect on its
 * next pass.
 */
#include "run/BaseSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiRect.h"
#include "run/AudioCentre.h"
#include "run/CrashFull.h"
#include "run/PlayOnce.h"
#include "run/TagKind.h"
#include "toolkit/ads/AdsModule.h"

namespace {
const platform::Registration<BaseSystem> registration("BaseSystem", [](auto& t) {
  t.field("keyDistance", &BaseSystem::keyDistance);
  t.field("keyStars", &BaseSystem::keyStars);
  t.field("keyRate", &BaseSystem::keyRate);
  t.field("newAssembleL", &BaseSystem::newAssembleL);
  t.field("Gravity", &BaseSystem::Gravity);
  t.field("Echo", &BaseSystem::Echo);
  t.field("AudioManager", &BaseSystem::AudioManager);
  t.field("ListenerObj", &BaseSystem::ListenerObj);
  t.field("Max_speed", &BaseSystem::Max_speed);
  t.field("Distance_activate", &BaseSystem::Distance_activate);
  t.field("Speed_up", &BaseSystem::Speed_up);
  t.state("Current_speed", &BaseSystem::Current_speed);
  t.field("Distance_of", &BaseSystem::Distance_of);
  t.field("Add_pyramide", &BaseSystem::Add_pyramide);
  t.field("Delete_collision", &BaseSystem::Delete_collision);
  t.field("_Time", &BaseSystem::_Time);
  t.field("Del_Objects", &BaseSystem::Del_Objects);
  t.field("Text_of_add", &BaseSystem::Text_of_add);
  t.field("Text_of_del", &BaseSystem::Text_of_del);
  t.field("SpeedParticle", &BaseSystem::SpeedParticle);
  t.field("FinishedClip", &BaseSystem::FinishedClip);
  t.field("StarsRender", &BaseSystem::StarsRender);
  t.field("Stars_1", &BaseSystem::Stars_1);
  t.field("Stars_2", &BaseSystem::Stars_2);
  t.field("Stars_3", &BaseSystem::Stars_3);
  t.state("speed_module", &BaseSystem::speed_module);
  t.state("Distance_current", &BaseSystem::Distance_current);
  t.state("text_add_num", &BaseSystem::text_add_num);
  t.state("text_del_num", &BaseSystem::text_del_num);
  t.state("Less_time", &BaseSystem::Less_time);
  t.state("Up_time", &BaseSystem::Up_time);
  t.state("Collision_sound", &BaseSystem::Collision_sound);
  t.state("Collision_sound_less", &BaseSystem::Collision_sound_less);
  t.state("Music_of", &BaseSystem::Music_of);
  t.state("Info_text_s", &BaseSystem::Info_text_s);
  t.state("Info_text_ms", &BaseSystem::Info_text_ms);
  t.state("Time_image", &BaseSystem::Time_image);
  t.state("Time_less", &BaseSystem::Time_less);
  t.state("Pause", &BaseSystem::Pause);
  t.state("Way", &BaseSystem::Way);
  t.state("LosePyramide", &BaseSystem::LosePyramide);
  t.state("Screen_Collision", &BaseSystem::Screen_Collision);
  t.state("ListenerOf", &BaseSystem::ListenerOf);
  t.state("ListenerComponent", &BaseSystem::ListenerComponent);
  t.state("saved_time", &BaseSystem::saved_time);
  t.state("time_up", &BaseSystem::time_up);
  t.state("Must_lose", &BaseSystem::Must_lose);
  t.state("active_less", &BaseSystem::active_less);
  t.state("finished", &BaseSystem::finished);
  t.state("TimeCollision", &BaseSystem::TimeCollision);
  t.state("stars", &BaseSystem::stars);
  t.operation("AddPyramide", &BaseSystem::AddPyramide);
  t.operation("EnergyAdd_p", &BaseSystem::EnergyAdd_p);
  t.operation("EnergyDel_other", &BaseSystem::EnergyDel_other);
  t.operation("EnergyDel_obj", &BaseSystem::EnergyDel_obj);
  t.operation("CamRotation", &BaseSystem::CamRotation);
  t.operation("camRotationProcess", &BaseSystem::camRotationProcess);
  t.operation("TimeBack", &BaseSystem::TimeBack);
  t.operation("FlightStep", &BaseSystem::FlightStep);
  t.operation("FinishWaitForSahke", &BaseSystem::FinishWaitForSahke);
  t.operation("CollisionIn", &BaseSystem::CollisionIn);
});

// A component of a HUD object; empty when the object or the component is missing (that part of
// the display is left out).
template <class T>
platform::Ref<T> componentOf(const platform::Ref<platform::SceneObject>& object) {
  return platform::Ref<T>(object ? object->getComponent<T>() : nullptr);
}
}  // namespace

void BaseSystem::onCreate() {
  // The mode has to be set before AudioEdition, called from onStart, fetches its clips, or they
  // would come from the wrong variant.
  if (AudioManager) AudioManager->mode = Echo ? 1 : 0;
}

void BaseSystem::onStart() {
  platform::Engine& e = engine();
  platform::PhysicsWorld::of(e).setGravity(Gravity);
  e.time().setTimeScale(1);
  // Keeps the full budget before the countdown takes its first second; finish() divides by it to
  // rate the run, so the level data needs a budget above 0.
  saved_time = _Time;

  auto find = [&e](const char* name) { return platform::Ref<platform::SceneObject>(e.find(name)); };
  ListenerOf = find("Listener");
  timeInfoS_ = find("Time Info s");
  Info_text_s = componentOf<platform::UiText>(timeInfoS_);
  Info_text_ms = componentOf<platform::UiText>(find("Time Info ms"));
  timeElement_ = find("Time Element");
  Time_image = componentOf<platform::UiImage>(timeElement_);
  energyLess_ = find("Energy Less");
  Time_less = componentOf<platform::UiImage>(energyLess_);
  ui_ = find("UI");
  Music_of = audioSourceOf(ui_.get());
  Pause = componentOf<platform::UiImage>(find("Pause"));
  Way = componentOf<platform::UiImage>(find("Way"));
  if (ListenerOf) ListenerComponent = ListenerOf->getComponent<CrashFull>();
  losePyramide_ = find("Lose Pyramide");
  LosePyramide = componentOf<platform::UiImage>(losePyramide_);
  Screen_Collision = componentOf<platform::Animation>(find("Screen Collision"));

  // An empty table has no maximum to start from (the level data requires one entry).
  Current_speed = Max_speed.empty() ? 0.0f : Max_speed[0] * 0.7f;

  // Both chains start only after the HUD lookups above, since they use those references.
  startRoutine(FlightStep(), "FlightStep");
  startRoutine(TimeBack(1), "TimeBack");
  AudioEdition();
}

// Fetches the clips once and keeps them, so a later change of the bank's mode does not reach them.
// Clip 3 is put straight on the listener object's source; the others are played from the fields.
void BaseSystem::AudioEdition() {
  if (!AudioManager) return;
  AudioCentre& bank = *AudioManager;
  if (platform::AudioSource* lost = audioSourceOf(ListenerObj.get()))
    lost->clip = bank.ReturnAudioClip(3);
  Collision_sound = bank.ReturnAudioClip(4);
  Up_time = bank.ReturnAudioClip(5);
  Collision_sound_less = bank.ReturnAudioClip(7);
  Less_time = bank.ReturnAudioClip(8);
}

platform::Animation* BaseSystem::animationOf(const platform::Ref<platform::SceneObject>& object) {
  platform::SceneObject* o = object.get();
  return o ? o->getComponent<platform::Animation>() : nullptr;
}

// Hit and time-up sounds, like the camera clips of rigAnimation, belong to the camera's parent. A
// camera without a parent has neither, and both helpers then return null.
platform::AudioSource* BaseSystem::rigAudio() const {
  platform::Transform* rig = transform().parent();
  return rig ? rig->object().getComponent<platform::AudioSource>() : nullptr;
}

void BaseSystem::setStreakSize(float size) {
  if (SpeedParticle) SpeedParticle->startSize = size;
}

platform::Animation* BaseSystem::rigAnimation() const {
  platform::Transform* rig = transform().parent();
  return rig ? rig->object().getComponent<platform::Animation>() : nullptr;
}

// ---- flight

// One step of the flight per physics step while the camera is active (a loop, not a routine that
// starts itself anew every step).
platform::Routine BaseSystem::FlightStep() {
  for (;;) {
    flightStep();
    co_await platform::waitFixedStep();
  }
}

// Moves first with the speed left by the previous step, then adjusts that speed for the next one.
// The finish is tested before time_up, so a finished run keeps its own way of slowing down.
void BaseSystem::flightStep() {
  platform::Transform& t = transform();
  glm::vec3 p = t.position();
  p.z += Current_speed;
  t.setPosition(p);

  platform::AudioSource* music = Music_of.get();
  if (finished) {
    if (Current_speed > 0.1f) {
      // The speed shrinks by 2.5% a step until it reaches 0.1 and is then cut to 0, as multiplying
      // alone would never stop it. From speed 1 that takes about 91 steps. The music's volume
      // fades alongside and sets the streak size.
      Current_speed *= 0.975f;
      if (music) music->setVolume(music->volume() * 0.97f);
      setStreakSize(music ? music->volume() * 0.1f : 0.0f);
    } else {
      setStreakSize(0);
      Current_speed = 0;
      if (music) music->setVolume(0);
    }
  } else if (time_up != 0) {
    if (Current_speed > 0.001f) {
      // Running out of time slows the camera more gently and down to a lower limit than a finish,
      // and bends the music's pitch down instead of its volume.
      Current_speed *= 0.985f;
      if (music) music->setPitch(music->pitch() * 0.985f);
      setStreakSize(music ? music->pitch() * 0.1f : 0.0f);
    } else {
      setStreakSize(0);
      if (music) music->setPitch(0);
    }
    if (time_up == 1) {
      time_up = 2;
      storeBestDistance();
      // An interstitial is offered when the run ends by time (the module shows it after its own
      // timer); without the ads module nothing is offered.
      if (AdsModule* ads = AdsModule::Instance()) ads->ShowInterstitial();
      // A lethal hit has already started its own sound and rig animation in obstacleEntered, so
      // the ordinary time-up pair is left out.
      if (!Must_lose) {
        playOnce(rigAudio(), Up_time);
        if (platform::Animation* rig = rigAnimation()) rig->play("CameraTimeUp");
      }
    }
  } else {
    Distance_current += Current_speed;
    const int segments = static_cast<int>(Distance_activate.size());
    if (speed_module < segments && !Max_speed.empty()) {
      // Thresholds are compared with the camera's world z, not with the distance flown. The last
      // entry is never crossed, which keeps the index inside the table: with thresholds 100 and
      // 300, passing 100 moves from segment 0 to 1, and passing 300 changes nothing.
      if (p.z > Distance_activate[static_cast<std::size_t>(speed_module)] &&
          speed_module < segments - 1) {
        ++speed_module;
      }
      // The segment table may be longer than the speed table in bad data: use the last maximum.
      const float max = Max_speed[std::min<std::size_t>(static_cast<std::size_t>(speed_module),
                                                        Max_speed.size() - 1)];
      // The second test sees the result of the first, so an overshoot is taken back in the same
      // step: at maximum 1, speed 0.875 and Speed_up 0.25 the speed rises to 1.125 and returns to
      // 0.875. When a new segment has a lower maximum, the speed drops by one Speed_up per step.
      if (Current_speed < max) Current_speed += Speed_up;
      if (Current_speed > max) Current_speed -= Speed_up;
    }
  }

  if (Way) Way->setFillAmount(Distance_current / static_cast<float>(Distance_of));
  // The distance grows only in the running branch above, so a camera coasting after time-up cannot
  // reach the finish. The flag keeps finish() from running again on the steps that follow.
  if (Distance_current > static_cast<float>(Distance_of) && !finished) finish();
}

void BaseSystem::finish() {
  if (platform::Animation* a = animationOf(ui_)) a->play("Finish UI first");
  finished = true;
  playOnce(audioSourceOf(&object()), FinishedClip);
  startRoutine(FinishWaitForSahke(), "FinishWaitForSahke");

  const float share = static_cast<float>(_Time) / static_cast<float>(saved_time);
  // Both limits are strict. With a budget of 60, 49 seconds left give three stars but 48 give two,
  // and 25 give two but 24 give one. Added time can lift the share above 1.
  stars = share > 0.8f ? 3 : share > 0.4f ? 2 : 1;
  if (StarsRender) StarsRender->sprite = stars == 3 ? Stars_3 : stars == 2 ? Stars_2 : Stars_1;

  storeBestDistance();
  platform::Settings& s = engine().settings();
  // Stars, the unlocked level and the rate are each written only when they beat the stored value,
  // so replaying a level with a worse result takes nothing away.
  if (s.getInt(keyStars, 0) < stars) s.setInt(keyStars, stars);
  if (s.getInt(names::key::AssembleL, 0) < newAssembleL)
    s.setInt(names::key::AssembleL, newAssembleL);
  // A room menu opens the next room once this one has a rate record.
  if (!keyRate.empty() && (!s.hasKey(keyRate) || s.getFloat(keyRate, 0) < share))
    s.setFloat(keyRate, share);
}

void BaseSystem::storeBestDistance() {
  platform::Settings& s = engine().settings();
  if (static_cast<float>(s.getInt(keyDistance, 0)) < Distance_current) {
    // The record is a whole number, so the fraction is dropped: 120.7 is stored as 120.
    s.setInt(keyDistance, static_cast<int>(std::trunc(Distance_current)));
  }
}

platform::Routine BaseSystem::FinishWaitForSahke() {
  co_await platform::waitSeconds(3.667);
  if (platform::Animation* rig = rigAnimation()) rig->play("CameraFinishShake");
}

// ---- time budget

platform::Routine BaseSystem::TimeBack(int del_energy) {
  // A pass begun after the finish ends the chain without touching the budget. A pass already under
  // way still plays out its tenths and stops at the next start.
  if (finished) co_return;
  if (_Time > 0) {
    _Time -= del_energy;
    showTime();
    platform::AudioSource* music = Music_of.get();
    if (_Time <= 10) {
      if (music) music->setVolume(0.77f);
      // The flag makes the warning animation play only when the budget crosses the limit of 10,
      // while the tick sound below plays on every pass. Added time can lift the budget above 10
      // again, which takes the other branch and ends the warning.
      if (!active_less) {
        active_less = true;
        if (platform::Animation* a = animationOf(energyLess_)) a->play("UI Energy less");
      }
      playOnce(audioSourceOf(timeInfoS_.get()), Less_time);
    } else {
      if (active_less) {
        active_less = false;
        if (platform::Animation* a = animationOf(energyLess_)) a->play("UI Energy upless");
      }
      if (music) music->setVolume(1);
    }
    // This wait and the nine in the loop make ten of 0.1 seconds, so one pass lasts about a
    // second.
    co_await platform::waitSeconds(0.1);
    for (const char* tenths : {".9", ".8", ".7", ".6", ".5", ".4", ".3", ".2", ".1"}) {
      setTenths(tenths);
      co_await platform::waitSeconds(0.1);
    }
    setTenths(".0");
    startRoutine(TimeBack(1), "TimeBack");
    co_return;
  }
  // Reached when a pass begins with nothing left. A hit or shot that uses up the budget between
  // passes therefore ends the run only at the next pass, up to about a second later.
  if (ListenerComponent) ListenerComponent->setEnabled(false);
  // Penalties can push the budget below 0, so it is set back before it is shown.
  _Time = 0;
  showTime();
  if (platform::Animation* a = animationOf(ui_)) a->play("UI Time is up");
  time_up = 1;
}

void BaseSystem::showTime() {
  platform::UiText* seconds = Info_text_s.get();
  if (!seconds) return;
  seconds->text = std::to_string(_Time);
  // The tenths sit just right of the seconds, however many digits they have.
  platform::UiText* tenths = Info_text_ms.get();
  auto* secondsRect = seconds->object().getComponent<platform::UiRect>();
  auto* tenthsRect = tenths ? tenths->object().getComponent<platform::UiRect>() : nullptr;
  if (secondsRect && tenthsRect) {
    // Each digit shifts the tenths by 10 units: with the seconds at x 0, "9" puts them at 32 and
    // "60" at 42.
    tenthsRect->anchoredPosition.x =
        secondsRect->anchoredPosition.x + 22 + 10 * static_cast<float>(seconds->text.size());
  }
}

void BaseSystem::setTenths(const char* text) {
  if (Info_text_ms) Info_text_ms->text = text;
}

void BaseSystem::popUp(const platform::Ref<platform::Animation>& popup, const std::string& text,
                       int fontSize, const char* clip) {
  platform::Animation* player = popup.get();
  if (!player) return;
  if (auto* label = player->object().getComponent<platform::UiText>()) {
    label->text = text;
    if (fontSize > 0) label->fontSize = fontSize;
  }
  player->play(clip);
}

void BaseSystem::AddPyramide() {
  startRoutine(EnergyAdd_p(), "EnergyAdd_p");
}

platform::Routine BaseSystem::EnergyAdd_p() {
  _Time += Add_pyramide;
  if (!Text_of_add.empty()) {
    // The index moves on before it is used, so three pop-ups appear in the order 1, 2, 0. Taking
    // turns lets one still play its clip while the next is shown.
    ++text_add_num;
    if (text_add_num >= static_cast<int>(Text_of_add.size())) text_add_num = 0;
    popUp(Text_of_add[static_cast<std::size_t>(text_add_num)],
          "+" + std::to_string(Add_pyramide) + " ", 0, "UI Add time");
  }
  if (platform::Animation* a = animationOf(timeInfoS_)) a->crossFadeQueued("UI Energy add");
  if (platform::Animation* a = animationOf(timeElement_)) a->crossFadeQueued("UI Energy add");
  // Nothing follows this wait, but a function needs a co_await or co_return in its body to be a
  // coroutine.
  co_await platform::waitFixedStep();
}

void BaseSystem::EnergyDel_other(int getTime) {
  // A shot after the finish must not cost time, because the result has already been rated.
  if (finished) return;
  startRoutine(EnergyDel_obj(getTime), "EnergyDel_obj");
}

platform::Routine BaseSystem::EnergyDel_obj(int del_time) {
  platform::Ref<platform::Animation> popup;
  if (!Text_of_del.empty()) {
    ++text_del_num;
    if (text_del_num >= static_cast<int>(Text_of_del.size())) text_del_num = 0;
    popup = Text_of_del[static_cast<std::size_t>(text_del_num)];
  }
  int amount = 0;
  int fontSize = 0;
  // The argument's sign picks the kind of loss. 0 takes the level's Del_Objects; -3 takes 3
  // seconds and plays the lost-target animation, which -1 skips; 5 takes 5 seconds in the largest
  // type.
  if (del_time == 0) {
    amount = Del_Objects;
    fontSize = 27;
  } else if (del_time < 0) {
    amount = -del_time;
    fontSize = 26;
    if (amount != 1) {
      if (platform::Animation* a = animationOf(losePyramide_)) a->play("UI Lose Pyramide");
    }
  } else {
    amount = del_time;
    fontSize = 35;
  }
  // The number on the HUD is not refreshed here; it catches up when TimeBack next calls showTime.
  _Time -= amount;
  popUp(popup, "-" + std::to_string(amount) + " ", fontSize, "UI Dell time");
  if (platform::Animation* a = animationOf(timeInfoS_)) a->crossFadeQueued("UI Energy del");
  if (platform::Animation* a = animationOf(timeElement_)) a->crossFadeQueued("UI Energy del");
  co_await platform::waitFrame();
}

// ---- obstacles

void BaseSystem::onTriggerEnter(platform::Collider& other) {
  obstacleEntered(other.object());
}

void BaseSystem::obstacleEntered(const platform::SceneObject& other) {
  // TimeCollision is the cool-down: while it is set, touching more obstacles costs nothing.
  if (!isObstacle(tagKind(other.tag())) || TimeCollision) return;
  TimeCollision = true;
  // The budget must be larger than the cost to survive: at a cost of 5, a hit with 6 seconds left
  // leaves 1, but with 5 left it is lethal.
  if (_Time > Delete_collision) {
    startRoutine(CollisionIn(), "CollisionIn");
    return;
  }
  // Lethal: the budget is gone; the cool-down stays set so no later contact is handled.
  Must_lose = true;
  _Time = 0;
  if (Pause) Pause->raycastTarget = false;
  // The budget is already 0 here; the routine is run for its pop-up and HUD animations.
  startRoutine(EnergyDel_obj(Delete_collision), "EnergyDel_obj");
  playOnce(rigAudio(), Collision_sound_less);
  if (platform::Animation* rig = rigAnimation()) rig->play("CameraTimeUpColl");
  if (Screen_Collision) Screen_Collision->play("UI Collision");
  if (platform::Animation* a = animationOf(ui_)) a->play("UI Time is up");
  time_up = 1;
}

platform::Routine BaseSystem::CollisionIn() {
  startRoutine(EnergyDel_obj(Delete_collision), "EnergyDel_obj");
  playOnce(rigAudio(), Collision_sound);
  if (platform::Animation* rig = rigAnimation()) rig->play("CameraCollision");
  if (Screen_Collision) Screen_Collision->play("UI Collision");
  co_await platform::waitSeconds(2);
  // Two seconds after the hit the next obstacle counts again.
  TimeCollision = false;
}

// ---- camera roll

void BaseSystem::CamRotation(float speed) {
  startRoutine(camRotationProcess(speed), "camRotationProcess");
}

// Rolls the camera one full turn about z, one turn step per physics step. The sign of speed gives
// the direction, while remaining counts the degrees still to go and falls either way.
platform::Routine BaseSystem::camRotationProcess(float speed) {
  float remaining = 360;
  const float base = speed;
  float v = speed;
  if (platform::Animation* a = object().getComponent<platform::Animation>()) a->stop();
  platform::Transform& t = transform();
  for (;;) {
    if (remaining <= 0) {
      // A completed roll snaps z to 0, which removes any overshoot of the last step. The mark -1,
      // set below when the roll is given up, leaves the angle as it is.
      if (remaining != -1) {
        glm::vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, 0});
      }
      co_return;
    }
    // The roll is given up only when the run is finished, the budget is used up and the camera has
    // stopped, all at once.
    if (!finished || _Time > 0 || Current_speed > 0) {
      const float whole = std::trunc(remaining);
      // Eases in over the first five degrees. At exactly 360 the formula would give 0 and end the
      // roll before it began, hence the fixed fifth of the base speed; at 358.4 left, the whole
      // part 358 gives two fifths.
      if (remaining >= 355) v = base * (whole == 360 ? 0.2f : (360 - whole) / 5);
      // Eases out in the same way: with 3.4 degrees left the speed is three fifths of the base,
      // and below 1 degree it is 0.
      if (remaining <= 5) v = base * whole / 5;
      glm::vec3 e = t.eulerAngles();
      t.setEulerAngles({e.x, e.y, e.z + v});
      // The last fraction of a degree gives no speed: end upright instead of stopping short.
      if (v == 0) {
        remaining = 0;
      } else {
        remaining = v > 0 ? remaining - v : remaining + v;
      }
    } else {
      remaining = -1;
    }
    co_await platform::waitFixedStep();
  }
}
