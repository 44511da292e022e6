/*
 * Builds a whole engine with a scene named "Level3" in one constructor and leaves pointers to the
 * parts for tests to poke. The UI comes first, because the red overlay, the pause button and the
 * status display made there are wired into components created after them. Tests then advance the
 * world with step() or steps() and fake the crossing with crossLine(), reading results through the
 * pointers or settings(). The pointers own nothing, so they must not be used once the fixture's
 * engine is gone. Without panels the UI pointers stay null.
 */
#pragma once
// A small reserve level for the course's components: the camera carrying CameraAnimation,
// SystemKilling and Badly, the finish line, the status display, the pause, finish and game-over
// panels, and a clock that runs one physics step per frame.

#include <functional>
#include <memory>
#include <string>

#include "course/CameraAnimation.h"
#include "course/Finish.h"
#include "course/FinishPanel.h"
#include "course/GameOverUI.h"
#include "course/PausePanel.h"
#include "course/StatusUI.h"
#include "course/SystemKilling.h"
#include "names/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "run/Badly.h"
#include "support/QuietOptions.h"

struct ReserveScene {
  static constexpr double kStep = 0.02;  // one physics step per frame

  platform::Engine engine{test_support::quietOptions()};
  platform::SceneObject* camera = nullptr;
  CameraAnimation* flight = nullptr;
  SystemKilling* reserve = nullptr;
  Badly* badly = nullptr;
  platform::SphereCollider* cameraCollider = nullptr;
  Finish* finish = nullptr;
  StatusUI* status = nullptr;
  PausePanel* pause = nullptr;
  FinishPanel* finishPanel = nullptr;
  GameOverUI* gameOver = nullptr;
  platform::UiImage* pauseButton = nullptr;
  platform::UiImage* red = nullptr;

  // `panels`: with the status display and the three panels (else only the camera and the line).
  explicit ReserveScene(bool panels = true, float finishZ = 1000) {
    engine.createScene("Level3");
    platform::PhysicsWorld::of(engine);
    // Has to run before the camera is set up, because the Badly wiring below reads red. When it is
    // skipped, red, status, pause, finishPanel and gameOver all stay null.
    if (panels) buildUi();
    platform::SceneObject& line = engine.createObject("Finish Line");
    line.transform().setPosition({0, 0, finishZ});
    finish = &line.addComponent<Finish>();
    finish->NewAssembleL = 3;
    finish->AssembleName = "Level3D";
    finish->starsKey = "Level3Stars";
    // Lies 20 units beyond the line, so the default finishZ of 1000 gives 1020, while the camera's
    // MaxDistance below is exactly 1000.
    finish->ReserveDist = finishZ + 20;
    finish->availableHits = 5;

    camera = &engine.createObject("Main Camera");
    camera->setTag(std::string(names::tag::Camera));
    cameraCollider = &camera->addComponent<platform::SphereCollider>();
    // The same collider is what crossLine() hands to the finish line, so it must exist even when
    // no panels are built.
    cameraCollider->setTrigger(true);
    flight = &camera->addComponent<CameraAnimation>();
    flight->speed = 0.5f;
    flight->DoubleSpeed = 0.5f;
    flight->Go = true;
    reserve = &camera->addComponent<SystemKilling>();
    reserve->MaxDistance = finishZ;
    reserve->Convertation = 1;
    badly = &camera->addComponent<Badly>();
    // With panels off there is no overlay; the test on red keeps a null pointer from being
    // dereferenced and leaves the reference empty.
    badly->RedFonGO = red ? platform::Ref<platform::SceneObject>(&red->object()) : nullptr;
  }

  // Makes an object with a UiRect and a UiImage and returns the image; callers reach the object
  // through image.object(). A null parent puts the object at the top level of the scene.
  platform::UiImage& image(const std::string& name, platform::SceneObject* parent = nullptr) {
    platform::SceneObject& o = engine.createObject(name, parent ? &parent->transform() : nullptr);
    o.addComponent<platform::UiRect>();
    return o.addComponent<platform::UiImage>();
  }

  void buildUi() {
    pauseButton = &image("Pause");
    red = &image("Red");
    // The overlay starts hidden twice over: alpha 0 and an inactive object. A test that expects it
    // to show has to see both change.
    red->color = {1, 0, 0, 0};
    red->object().setActive(false);

    platform::SceneObject& statusObject = engine.createObject("Status");
    statusObject.addComponent<platform::UiRect>();
    platform::UiImage& ring = image("Ring", &statusObject);
    ring.type = platform::ImageType::Filled;
    platform::UiImage& top = image("Start", &statusObject);
    top.object().getComponent<platform::UiRect>()->anchoredPosition = {0, 80};
    platform::UiImage& dot = image("End", &statusObject);
    platform::UiImage& way = image("Way", &statusObject);
    platform::UiImage& add = image("Add", &statusObject);
    add.object().getComponent<platform::UiRect>()->sizeDelta = {200, 200};
    add.color.a = 0.6f;
    platform::UiImage& low = image("Low", &statusObject);
    low.color.a = 0.8f;
    // The lambda captures locals by reference, which is sound because attach() calls it before
    // returning and does not keep it.
    status = &attach<StatusUI>(statusObject, [&](StatusUI& u) {
      u.circleStatus = &ring;
      u.startPoint = &top;
      u.endPoint = &dot;
      u.wayPercentage = &way;
      u.circleAddStatus = &add;
      u.circleRedStatus = &low;
    });

    pause = &panel<PausePanel>("Pause Panel");
    finishPanel = &panel<FinishPanel>("Finish Panel");
    // Distance and the stars hang under the panel's body, not its holder, so finishPanel and its
    // panel field must be set already.
    platform::SceneObject& text =
        engine.createObject("Distance", &finishPanel->panel->object().transform());
    text.addComponent<platform::UiRect>();
    finishPanel->distance = &text.addComponent<platform::UiText>();
    for (int i = 0; i < 3; ++i)
      finishPanel->stars.emplace_back(
          &image("Star " + std::to_string(i), &finishPanel->panel->object()));
    finishPanel->starsEnable = "sprites/star_on.svg";
    finishPanel->starsDisable = "sprites/star_off.svg";

    platform::SceneObject& over = engine.createObject("Game Over");
    platform::UiImage& screen = image("Game Over Screen", &over);
    platform::SceneObject& score = engine.createObject("Score", &over.transform());
    score.addComponent<platform::UiRect>();
    platform::UiText& scoreText = score.addComponent<platform::UiText>();
    // Needs status from above, since the game-over screen is linked to the same StatusUI that the
    // scene exposes.
    gameOver = &attach<GameOverUI>(over, [&](GameOverUI& g) {
      g.gameOverScreen = &screen;
      g.gameOverElements = {platform::Ref<platform::Graphic>(&screen),
                            platform::Ref<platform::Graphic>(&scoreText)};
      g.score = &scoreText;
      g.statusUi = status;
      g.animationSpeed = 0.1f;
    });
  }

  // Builds the tree the panel types share: a holder with a background and a body, and one button
  // under the body. They start closed: background disabled, body at alpha 0, button not a raycast
  // target. P must have the fields background, panel, pauseButton and handlers, and pauseButton
  // must have been created before the call.
  template <class P>
  P& panel(const std::string& name) {
    platform::SceneObject& holder = engine.createObject(name);
    platform::UiImage& back = image(name + " Background", &holder);
    back.setEnabled(false);
    platform::UiImage& body = image(name + " Body", &holder);
    body.color.a = 0;
    platform::UiImage& button = image(name + " Button", &body.object());
    button.raycastTarget = false;
    return attach<P>(holder, [&](P& p) {
      p.background = &back;
      p.panel = body.object().getComponent<platform::UiRect>();
      p.pauseButton = pauseButton;
      p.handlers.emplace_back(&button);
    });
  }

  // A component whose fields are set before its creation hook runs (as a scene file does).
  template <class T>
  T& attach(platform::SceneObject& o, const std::function<void(T&)>& fill) {
    // After the move c is empty, so the reference returned has to come from attach() on the
    // object. The cast back to T holds because the component passed in is a T.
    auto c = std::make_unique<T>();
    fill(*c);
    return static_cast<T&>(o.attach(std::move(c)));
  }

  // Fifty steps make one simulated second, since each frame advances 0.02 s.
  void step() { engine.frame(kStep); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  float z() const { return camera->transform().position().z; }
  platform::Settings& settings() { return engine.settings(); }

  // The camera's body entering the finish line's trigger.
  void crossLine() { finish->onTriggerEnter(*cameraCollider); }
};
