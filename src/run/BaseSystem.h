#pragma once
// The time-budget run controller on "Main Camera": flies the camera forward along +z at a speed
// that ramps per course segment, keeps the time budget in whole seconds (counted down once a
// second, with a tenths display), adds time for broken glass targets and removes it for shots on
// other targets and for obstacle hits, and ends the run by finish, time-up or a lethal hit.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class AudioCentre;
class CrashFull;

class BaseSystem : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  // Level data.
  std::string keyDistance;
  std::string keyStars;
  std::string keyRate;  // a room's rate record (float share of the budget left); empty: none
  int newAssembleL = 0;
  glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
  bool Echo = false;
  platform::Ref<AudioCentre> AudioManager;
  platform::Ref<platform::SceneObject> ListenerObj;
  std::vector<float> Max_speed;
  std::vector<float> Distance_activate;
  float Speed_up = 0.0f;
  float Current_speed = 0.0f;
  int speed_module = 0;
  int Distance_of = 0;
  float Distance_current = 0.0f;
  platform::Ref<platform::SceneObject> ListenerOf;
  int Add_pyramide = 0;
  int Delete_collision = 0;
  int _Time = 60;
  int Del_Objects = 0;
  platform::Ref<platform::UiText> Info_text_s;
  platform::Ref<platform::UiText> Info_text_ms;
  platform::Ref<platform::UiImage> Time_image;
  platform::Ref<platform::UiImage> Time_less;
  std::vector<platform::Ref<platform::Animation>> Text_of_add;
  std::vector<platform::Ref<platform::Animation>> Text_of_del;
  int text_add_num = 0;
  int text_del_num = 0;
  Clip Less_time;
  Clip Up_time;
  int saved_time = 0;
  int time_up = 0;  // 0 running, 1 ended by time (one-time actions pending), 2 handled
  bool Must_lose = false;
  platform::Ref<platform::AudioSource> Music_of;
  platform::Ref<platform::UiImage> Pause;
  bool active_less = false;
  platform::Ref<platform::UiImage> Way;
  platform::Ref<platform::UiImage> LosePyramide;
  platform::Ref<platform::Animation> Screen_Collision;
  bool finished = false;
  bool TimeCollision = false;
  Clip Collision_sound;
  Clip Collision_sound_less;
  platform::Ref<CrashFull> ListenerComponent;
  platform::Ref<platform::ParticleSystem> SpeedParticle;
  Clip FinishedClip;
  platform::Ref<platform::UiImage> StarsRender;
  std::string Stars_1, Stars_2, Stars_3;  // sprites of one, two and three stars
  int stars = 0;                          // the stars of a finished run (1..3), 0 before the finish

  // Operations.
  void AddPyramide();
  platform::Routine EnergyAdd_p();
  void EnergyDel_other(int getTime);
  platform::Routine EnergyDel_obj(int del_time);
  void CamRotation(float speed);
  platform::Routine camRotationProcess(float speed);
  platform::Routine TimeBack(int del_energy);
  platform::Routine FlightStep();
  platform::Routine FinishWaitForSahke();
  platform::Routine CollisionIn();

  // Obstacle contact: an object entering the camera's trigger volume.
  void onTriggerEnter(platform::Collider& other) override;
  void obstacleEntered(const platform::SceneObject& other);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void AudioEdition();
  void storeBestDistance();
  void finish();
  void flightStep();  // one physics step of FlightStep
  platform::Animation* rigAnimation() const;
  platform::AudioSource* rigAudio() const;
  void setStreakSize(float size);
  void showTime();
  void setTenths(const char* text);
  // Shows `text` on a pop-up (at `fontSize`, or its own size for 0) and plays `clip` on it.
  void popUp(const platform::Ref<platform::Animation>& popup, const std::string& text, int fontSize,
             const char* clip);
  static platform::Animation* animationOf(const platform::Ref<platform::SceneObject>& object);

  // HUD objects found by name on the first frame (their players and sources).
  platform::Ref<platform::SceneObject> timeInfoS_, timeElement_, energyLess_, ui_, losePyramide_;
};
