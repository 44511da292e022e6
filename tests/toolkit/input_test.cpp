// Touch sampling through the dispatcher, numbered pointer registrations, and the family members
// no game code calls (press effect, gesture classifier, messenger).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/input/HandleMotionSystem.h"
#include "toolkit/input/HandleObject.h"
#include "toolkit/input/IButton.h"
#include "toolkit/input/InputHS.h"
#include "toolkit/input/InputSyncBehaviour.h"
#include "toolkit/input/MainMessenger.h"
#include "toolkit/input/PointerTriggerHandling.h"
#include "toolkit/input/UIActionFingerScale.h"

using HomeTools::Handling::HandleObject;
using HomeTools::Handling::PointerTriggerHandling;
using HomeTools::Input::InputHS;
using platform::PointerEventType;
using platform::TouchPhase;

namespace {

// Reads the sample in the same pass, after the sampler.
struct SampleReader : HTools::IBehaviorSync {
  std::vector<glm::vec2> positions, deltas;
  void Start() override {}
  void Update() override {
    positions.push_back(InputHS::TouchPosition);
    deltas.push_back(InputHS::DeltaMove);
  }
};

struct InputTest : ::testing::Test {
  platform::Engine engine{toolkit_test::quietOptions()};
  platform::Input& input = engine.addModule<platform::Input>();
  InputTest() {
    engine.createScene("Test");
    InputHS::DeltaMove = InputHS::TouchPosition = {0, 0};
    InputHS::touchedLastFrame = false;
  }
  void finger(int id, TouchPhase phase, glm::vec2 at) { input.feed({0.0, id, phase, at}); }
};

TEST_F(InputTest, FirstSecondAndReleaseSamplesWithTwoFingers) {
  auto sampler = std::make_unique<HomeTools::Input::InputSyncBehaviour>(engine);
  SampleReader reader;
  auto& dispatcher = HTools::SyncWithBehaviour::Instance(engine);
  dispatcher.AddObserver(sampler.get());
  dispatcher.AddObserver(&reader);

  finger(0, TouchPhase::Began, {100, 200});
  finger(1, TouchPhase::Began, {300, 200});
  engine.frame(1.0 / 60);  // first sample of the touch
  finger(0, TouchPhase::Moved, {110, 200});
  finger(1, TouchPhase::Moved, {320, 204});
  engine.frame(1.0 / 60);  // the fingers moved +10 and +20 in x
  finger(0, TouchPhase::Ended, {110, 200});
  finger(1, TouchPhase::Ended, {320, 204});
  engine.frame(1.0 / 60);  // lifted this frame: still counted
  engine.frame(1.0 / 60);  // the first sample without a touch

  ASSERT_EQ(reader.positions.size(), 4u);
  EXPECT_EQ(reader.positions[0], glm::vec2(100, 200));
  EXPECT_EQ(reader.deltas[0], glm::vec2(0, 0));
  EXPECT_EQ(reader.positions[1], glm::vec2(110, 200));
  EXPECT_EQ(reader.deltas[1], glm::vec2(15, 2));
  EXPECT_EQ(reader.deltas[2], glm::vec2(0, 0));
  EXPECT_EQ(reader.positions[3], glm::vec2(0, 0));
  EXPECT_EQ(reader.deltas[3], glm::vec2(0, 0));
  EXPECT_FALSE(InputHS::touchedLastFrame);
}

TEST_F(InputTest, WithoutTheSamplerTheValuesStay) {
  InputHS::TouchPosition = {5, 6};
  finger(0, TouchPhase::Began, {100, 200});
  engine.frame(1.0 / 60);
  EXPECT_EQ(InputHS::TouchPosition, glm::vec2(5, 6));
  EXPECT_TRUE(InputHS::Touched(input));
}

// ---------------------------------------------------------------- pointer registrations

struct HandlingTest : ::testing::Test {
  platform::Engine engine{toolkit_test::quietOptions()};
  HandlingTest() { engine.createScene("Test"); }
};

TEST_F(HandlingTest, RegistrationsAreNumberedInTurnAndDisposeRemovesTheLastOnly) {
  platform::SceneObject& picture = engine.createObject("Picture");
  HandleObject handle(picture);
  std::vector<std::string> calls;
  const int before = PointerTriggerHandling::globalId;
  handle.AddEvent(PointerEventType::PointerDown, [&] { calls.push_back("down"); });
  const int first = handle.id;
  handle.AddEvent(PointerEventType::PointerUp, [&] { calls.push_back("up"); });
  EXPECT_EQ(first, before + 1);
  EXPECT_EQ(handle.id, first + 1);

  auto* trigger = picture.getComponent<platform::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->fire(PointerEventType::PointerDown);
  trigger->fire(PointerEventType::PointerUp);
  trigger->fire(PointerEventType::PointerClick);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

  handle.Dispose();
  EXPECT_TRUE(PointerTriggerHandling::messengerCollector.contains(first));
  EXPECT_FALSE(PointerTriggerHandling::messengerCollector.contains(first + 1));
  trigger->fire(PointerEventType::PointerUp);  // removed from the table: nothing
  EXPECT_EQ(calls.size(), 2u);
  engine.frame(1.0 / 60);
  EXPECT_EQ(handle.HandledObject(), nullptr);
  PointerTriggerHandling::RemoveMember(first);
}

TEST_F(HandlingTest, SeveralRegistrationsOfOneKindRunInTheOrderAdded) {
  platform::SceneObject& o = engine.createObject("Tile");
  HandleObject handle(o);
  std::string order;
  handle.AddEvent(PointerEventType::PointerDown, [&] { order += "tile "; });
  const int tile = handle.id;
  handle.AddEvent(PointerEventType::PointerDown, [&] { order += "scroll"; });
  o.getComponent<platform::EventTrigger>()->fire(PointerEventType::PointerDown);
  EXPECT_EQ(order, "tile scroll");
  PointerTriggerHandling::RemoveMember(tile);
  PointerTriggerHandling::RemoveMember(handle.id);
}

TEST(PointerTriggerHandlingTable, UnknownAndTakenNumbers) {
  PointerTriggerHandling::SendMessage(-12345);  // not in the table: nothing
  int calls = 0;
  EXPECT_TRUE(PointerTriggerHandling::AddMember([&] { ++calls; }, -7));
  EXPECT_FALSE(PointerTriggerHandling::AddMember([&] { calls += 100; }, -7));
  PointerTriggerHandling::SendMessage(-7);
  EXPECT_EQ(calls, 1);
  // An action that removes its own registration while it runs.
  PointerTriggerHandling::messengerCollector[-7] = [&] {
    PointerTriggerHandling::RemoveMember(-7);
    ++calls;
  };
  PointerTriggerHandling::SendMessage(-7);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(PointerTriggerHandling::messengerCollector.contains(-7));
}

// ---------------------------------------------------------------- family members

struct Listener : platform::Behaviour, HomeTools::Input::IButton {
  std::string calls;
  void TouchDown() override { calls += "down "; }
  void TouchUp() override { calls += "up "; }
  void TouchClick() override { calls += "click "; }
  void TouchEnter() override { calls += "enter "; }
  void TouchExit() override { calls += "exit "; }
};

TEST_F(HandlingTest, FingerScaleGrowsAndShrinksByFixedSteps) {
  platform::SceneObject& button = engine.createObject("Button");
  auto& listener = button.addComponent<Listener>();
  auto& effect = button.addComponent<HomeTools::Input::UIActionFingerScale>();
  effect.targetObject = platform::Ref<platform::Transform>(button.transform());
  effect.maxScale = 1.2f;
  effect.buttonListener = platform::Ref<platform::SceneObject>(button);
  engine.frame(1.0 / 60);  // first frame: the listener is looked up
  std::vector<float> scales;
  const platform::PointerEvent event{};
  effect.onPointerEnter(event);
  effect.onPointerDown(event);
  for (int i = 0; i < 3; ++i) {
    engine.frame(1.0 / 60);
    scales.push_back(button.transform().localScale().x);
  }
  effect.onPointerUp(event);
  effect.onPointerClick(event);
  effect.onPointerExit(event);
  for (int i = 0; i < 3; ++i) {
    engine.frame(1.0 / 60);
    scales.push_back(button.transform().localScale().x);
  }
  const std::vector<float> expected = {1.1f, 1.2f, 1.2f, 1.1f, 1.0f, 1.0f};
  ASSERT_EQ(scales.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(scales[i], expected[i]) << i;
  EXPECT_EQ(listener.calls, "enter down up exit ");
}

TEST(HandleMotionSystemTest, ClassifiesOnlyTheAskedKindWithinTheTime) {
  platform::Engine engine(toolkit_test::quietOptions());
  engine.createScene("Test");
  engine.frame(0.1);  // deltaTime 0.1
  struct Case {
    HomeTools::Handling::Motion kind;
    glm::vec2 move;
    int frames;
    bool fires;
  };
  using HomeTools::Handling::Motion;
  const Case cases[] = {
      {Motion::swipeDown, {0, -60}, 2, true},   {Motion::swipeDown, {0, -60}, 6, false},
      {Motion::swipeDown, {0, -50}, 2, false},  {Motion::swipeRight, {60, 0}, 2, true},
      {Motion::swipeRight, {-60, 0}, 2, false}, {Motion::touch, {10, -90}, 1, true},
      {Motion::touch, {50, 0}, 1, false},       {Motion::touch, {60, 0}, 1, false}};
  for (const Case& c : cases) {
    HomeTools::Handling::HandleMotionSystem motion(engine.time());
    motion.SetParameters(0.5f, 50.f, 500.f);
    motion.MotionType = c.kind;
    int fired = 0;
    motion.ResultAction = [&] { ++fired; };
    motion.TouchDown();
    for (int i = 0; i < c.frames; ++i) motion.AddMoveDelta(c.move / static_cast<float>(c.frames));
    motion.TouchUp();
    EXPECT_EQ(fired, c.fires ? 1 : 0)
        << static_cast<int>(c.kind) << " " << c.move.x << "," << c.move.y << " in " << c.frames;
  }
}

TEST(MainMessengerTest, MembersRunInOrderAndOneOccurrenceIsRemoved) {
  using HomeTools::Messenger::MainMessenger;
  std::string calls;
  auto a = MainMessenger::MakeMember([&] { calls += "a"; });
  auto b = MainMessenger::MakeMember([&] { calls += "b"; });
  MainMessenger::AddMember(a, "go");
  MainMessenger::AddMember(b, "go");
  MainMessenger::AddMember(a, "go");
  MainMessenger::SendMessage("go");
  MainMessenger::SendMessage(42, "go");
  MainMessenger::SendMessage("nobody");
  EXPECT_EQ(calls, "abaaba");
  MainMessenger::RemoveMember(a, "go");
  calls.clear();
  MainMessenger::SendMessage("go");
  EXPECT_EQ(calls, "ba");
  // A member that removes another while the message is sent: the change counts from the next send.
  auto remover = MainMessenger::MakeMember([&] { MainMessenger::RemoveMember(b, "go"); });
  MainMessenger::AddMember(remover, "go");
  calls.clear();
  MainMessenger::SendMessage("go");
  MainMessenger::SendMessage("go");
  EXPECT_EQ(calls, "baa");
  MainMessenger::messengerCollector.erase("go");
}

}  // namespace
