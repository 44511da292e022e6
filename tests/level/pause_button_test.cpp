// The pause button of "Level1" belongs to the UI: a touch on it costs no time, breaks nothing and
// sends no tap message, while the same touch beside it shoots. A knock-away target and a tappable
// prop are put in front of the camera behind both spots, so that each touch has something to hit.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "names/Layers.h"
#include "names/Tags.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiSystem.h"
#include "run/BaseSystem.h"
#include "run/ShotCentre.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

struct TapCounter : platform::Behaviour {
  int taps = 0;
  void onTapped() override { ++taps; }
};

struct Outcome {
  int timeLeft = 0;
  int blasts = 0;  // the shooter's pool position moves once per pooled blast
  std::size_t glassTargets = 0;
  int taps = 0;
};

enum class Touch { None, OnPause, BesidePause };

// The middle of the pixels where the pause button catches taps.
std::optional<glm::vec2> pausePixel(platform::Engine& engine) {
  platform::UiSystem& ui = *engine.module<platform::UiSystem>();
  const glm::vec2 screen(engine.screenSize());
  glm::vec2 sum(0.0f);
  int n = 0;
  for (float x = screen.x - 200; x < screen.x; x += 4) {
    for (float y = screen.y - 200; y < screen.y; y += 4) {
      const platform::SceneObject* hit = ui.hitObject({x, y});
      if (hit && hit->name() == "Pause") {
        sum += glm::vec2(x, y);
        ++n;
      }
    }
  }
  if (n == 0) return std::nullopt;
  return sum / static_cast<float>(n);
}

// A box facing the camera across the ray through `pixel`, `distance` ahead.
platform::SceneObject& boxAhead(platform::Engine& engine, platform::Camera& view,
                                const std::string& name, glm::vec2 pixel, float distance) {
  const platform::Ray ray = view.screenPointToRay(pixel);
  platform::SceneObject& o = engine.createObject(name);
  o.transform().setPositionAndRotation(ray.origin + ray.direction * distance,
                                       view.transform().rotation());
  o.addComponent<platform::BoxCollider>().setSize({2.0f, 2.0f, 0.2f});
  return o;
}

Outcome fly(Touch touch) {
  test_support::TempDir data("shardline-pause");
  app::HarnessOptions o = test_support::shippedScene("Level1", data.path());
  o.seed = 1;
  app::Harness harness(o);
  harness.setup();
  platform::Engine& engine = harness.engine();
  for (int i = 0; i < 30; ++i) harness.step();

  Outcome out;
  platform::SceneObject* camera = engine.find("Main Camera");
  const std::optional<glm::vec2> pause = pausePixel(engine);
  if (!camera || !pause) {
    ADD_FAILURE() << "no Main Camera or no pause button in Level1";
    return out;
  }
  const glm::vec2 beside = *pause - glm::vec2(150, 0);
  EXPECT_EQ(engine.module<platform::UiSystem>()->hitObject(beside), nullptr);
  // Both boxes cover both spots; the prop is nearer, the shooter's ray skips its layer.
  platform::Camera& view = *camera->getComponent<platform::Camera>();
  const glm::vec2 between = (*pause + beside) * 0.5f;
  platform::SceneObject& prop = boxAhead(engine, view, "Probe prop", between, 6.0f);
  prop.setLayer(names::layer::Prop);
  auto& counter = prop.addComponent<TapCounter>();
  platform::SceneObject& target = boxAhead(engine, view, "Probe target", between, 8.0f);
  target.setLayer(names::layer::Obstacle);
  target.setTag(std::string(names::tag::ShotOther));

  platform::Input& input = *engine.module<platform::Input>();
  if (touch != Touch::None) {
    const glm::vec2 at = touch == Touch::OnPause ? *pause : beside;
    input.feed({0.0, 0, platform::TouchPhase::Began, at});
    for (int i = 0; i < 3; ++i) harness.step();
    input.feed({0.0, 0, platform::TouchPhase::Ended, at});
    for (int i = 0; i < 3; ++i) harness.step();
  } else {
    for (int i = 0; i < 6; ++i) harness.step();
  }
  const BaseSystem& run = *camera->getComponent<BaseSystem>();
  out.timeLeft = run._Time;
  out.blasts = camera->getComponent<ShotCentre>()->Count_of_explosion;
  out.glassTargets = engine.findObjectsWithTag(std::string(names::tag::ShotPyramide)).size();
  out.taps = counter.taps;
  return out;
}

TEST(Level1PauseButton, ATouchOnItCostsNoTimeBreaksNothingAndSendsNoTapTheSameTouchBesideShoots) {
  const Outcome untouched = fly(Touch::None);
  const Outcome onPause = fly(Touch::OnPause);
  const Outcome beside = fly(Touch::BesidePause);

  EXPECT_EQ(onPause.timeLeft, untouched.timeLeft);
  EXPECT_EQ(onPause.blasts, untouched.blasts);
  EXPECT_EQ(onPause.glassTargets, untouched.glassTargets);
  EXPECT_EQ(onPause.taps, 0);

  EXPECT_EQ(beside.timeLeft, untouched.timeLeft - 1);  // a knock-away target costs Del_Objects
  EXPECT_NE(beside.blasts, untouched.blasts);
  EXPECT_EQ(beside.glassTargets, untouched.glassTargets);
  EXPECT_EQ(beside.taps, 2);  // the 3D tap and the tap relay's message, one each
}

}  // namespace
