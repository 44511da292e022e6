// The shared find by name of a frame: the same answers as the engine's find while objects come,
// go, are switched off or renamed, in one frame and across frames.
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/SceneLookup.h"
#include "support/QuietOptions.h"

namespace {

TEST(SceneLookup, AnswersAsTheEnginesFindWhateverHappensToTheObject) {
  platform::Engine engine(test_support::quietOptions());
  engine.createScene("Test");
  SceneLookup& lookup = SceneLookup::of(engine);
  EXPECT_EQ(&SceneLookup::of(engine), &lookup) << "one per engine";

  EXPECT_EQ(lookup.find("Pyramides"), nullptr);
  platform::SceneObject& first = engine.createObject("Pyramides");
  // Not there earlier this frame: the answer holds until the next frame.
  EXPECT_EQ(lookup.find("Pyramides"), nullptr);
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(lookup.find("Pyramides"), &first);
  EXPECT_EQ(lookup.find("Pyramides"), &first);

  platform::SceneObject& second = engine.createObject("Pyramides");
  first.setActive(false);
  EXPECT_EQ(lookup.find("Pyramides"), &second) << "an inactive object is looked up again";
  second.setName("Other");
  EXPECT_EQ(lookup.find("Pyramides"), nullptr) << "a renamed one too";
  first.setActive(true);
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(lookup.find("Pyramides"), &first);
  first.destroy();
  EXPECT_EQ(lookup.find("Pyramides"), engine.find("Pyramides")) << "waiting to be destroyed";
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(lookup.find("Pyramides"), nullptr);
}

TEST(SceneLookup, FindsByTypeAsTheEngineDoes) {
  platform::Engine engine(test_support::quietOptions());
  engine.createScene("Test");
  SceneLookup& lookup = SceneLookup::of(engine);
  EXPECT_EQ(lookup.findObjectOfType<platform::Camera>(), nullptr);
  platform::SceneObject& a = engine.createObject("A");
  auto& camera = a.addComponent<platform::Camera>();
  EXPECT_EQ(lookup.findObjectOfType<platform::Camera>(), nullptr) << "absent earlier this frame";
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(lookup.findObjectOfType<platform::Camera>(), &camera);
  platform::SceneObject& b = engine.createObject("B");
  auto& other = b.addComponent<platform::Camera>();
  a.setActive(false);
  EXPECT_EQ(lookup.findObjectOfType<platform::Camera>(), &other);
}

}  // namespace
