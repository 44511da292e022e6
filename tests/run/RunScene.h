#pragma once
// A small fixture scene for the run's components: the camera rig with "Main Camera" carrying the
// run controller and the shooter, the lost-target listener, the shard holder "Pyramides", and a
// manual clock of 60 frames per second.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "run/BaseSystem.h"
#include "run/CrashFull.h"
#include "run/ShotCentre.h"
#include "support/QuietOptions.h"

struct RunScene {
  static platform::EngineOptions quiet() { return test_support::quietOptions(); }

  platform::Engine engine{quiet()};
  platform::SceneObject* rig = nullptr;
  platform::SceneObject* camera = nullptr;
  BaseSystem* run = nullptr;
  ShotCentre* shooter = nullptr;
  platform::Animation* rigAnimation = nullptr;

  RunScene() {
    engine.createScene("Level");
    rig = &engine.createObject("Rig");
    rigAnimation = &rig->addComponent<platform::Animation>();
    for (const char* clip :
         {"CameraTimeUp", "CameraTimeUpColl", "CameraCollision", "CameraFinishShake"}) {
      auto c = std::make_shared<platform::AnimationClip>(clip, platform::ClipWrap::ClampForever);
      c->setLength(1);
      rigAnimation->addClip(c);
    }
    camera = &engine.createObject("Main Camera", &rig->transform());
    camera->setTag("Camera");
    camera->addComponent<platform::Camera>();
    // The run controller is added by start() so each test sets its level data first.
    shooter = &camera->addComponent<ShotCentre>();
    engine.createObject("Pyramides");
  }

  // Adds the run controller with a level of `seconds` budget and starts the level.
  BaseSystem& start(int seconds, std::vector<float> maxSpeed = {0}, int length = 1000) {
    run = &camera->addComponent<BaseSystem>();
    run->keyDistance = "Level1D";
    run->keyStars = "Level1S";
    run->newAssembleL = 2;
    run->_Time = seconds;
    run->Max_speed = std::move(maxSpeed);
    run->Distance_of = length;
    run->Add_pyramide = 3;
    run->Delete_collision = 5;
    run->Del_Objects = 2;
    frame();
    return *run;
  }

  void frame() { engine.frame(1.0 / 60); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  platform::SceneObject& obstacle(const std::string& tag) {
    platform::SceneObject& o = engine.createObject(tag);
    o.setTag(tag);
    return o;
  }

  platform::Settings& settings() { return engine.settings(); }
};
