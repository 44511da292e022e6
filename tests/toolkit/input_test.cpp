// Touch sampling through the dispatcher, numbered pointer registrations, and the messenger's
// sends while its members change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/input/HandleObject.h"
#include "toolkit/input/InputHS.h"
#include "toolkit/input/InputSyncBehaviour.h"
#include "toolkit/input/MainMessenger.h"
#include "toolkit/input/PointerTriggerHandling.h"

using HomeTools::Handling::HandleObject;
using HomeTools::Handling::PointerTriggerHandling;
using HomeTools::Input::InputHS;
using platform::PointerEventType;
using platform::TouchPhase;

namespace {

// Reads the sample in the same pass, after the sampler.
struct SampleReader : HTools::IBehaviorSync {
  // Entry i of both lists belongs to the i-th frame the test runs, so the checks can index them by
  // frame.
  std::vector<glm::vec2> positions, deltas;
  void Start() override {}
  void Update() override {
    positions.push_back(InputHS::TouchPosition);
    deltas.push_back(InputHS::DeltaMove);
  }
};

struct InputTest : ::testing::Test {
  platform::Engine engine{toolkit_test::quietOptions()};
  // Initialised from engine, so engine has to stay declared above it.
  platform::Input& input = engine.addModule<platform::Input>();
  InputTest() {
    engine.createScene("Test");
    // These fields are static and outlive a test. A touch left over from an earlier one would
    // otherwise give the first sample here a false movement.
    InputHS::DeltaMove = InputHS::TouchPosition = {0, 0};
    InputHS::touchedLastFrame = false;
  }
  void finger(int id, TouchPhase phase, glm::vec2 at) { input.feed({0.0, id, phase, at}); }
};

TEST_F(InputTest, FirstSecondAndReleaseSamplesWithTwoFingers) {
  auto sampler = std::make_unique<HomeTools::Input::InputSyncBehaviour>(engine);
  SampleReader reader;
  auto& dispatcher = HTools::SyncWithBehaviour::Instance(engine);
  // The sampler has to be added before the reader. The other way round, each recorded entry would
  // hold the values of the frame before.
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

  // A hard stop, because the indexing below needs all four entries, one for each frame call.
  ASSERT_EQ(reader.positions.size(), 4u);
  // The position is that of finger 0, not the middle between the fingers, which would be (200,
  // 200).
  EXPECT_EQ(reader.positions[0], glm::vec2(100, 200));
  EXPECT_EQ(reader.deltas[0], glm::vec2(0, 0));
  EXPECT_EQ(reader.positions[1], glm::vec2(110, 200));
  // The movement is the mean over both fingers: x is (10 + 20) / 2 = 15 and y is (0 + 4) / 2 = 2.
  EXPECT_EQ(reader.deltas[1], glm::vec2(15, 2));
  // Both fingers end where they last were, so the mean movement is zero although the touch still
  // counts in this frame.
  EXPECT_EQ(reader.deltas[2], glm::vec2(0, 0));
  // Without a touch the position goes back to zero instead of keeping the last place.
  EXPECT_EQ(reader.positions[3], glm::vec2(0, 0));
  EXPECT_EQ(reader.deltas[3], glm::vec2(0, 0));
  EXPECT_FALSE(InputHS::touchedLastFrame);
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
  // The counter is static and keeps rising across tests, so the numbers are checked relative to
  // its value here.
  const int before = PointerTriggerHandling::globalId;
  handle.AddEvent(PointerEventType::PointerDown, [&] { calls.push_back("down"); });
  // The handle remembers just its latest number, so this one must be copied before the next
  // AddEvent overwrites it.
  const int first = handle.id;
  handle.AddEvent(PointerEventType::PointerUp, [&] { calls.push_back("up"); });
  EXPECT_EQ(first, before + 1);
  EXPECT_EQ(handle.id, first + 1);

  // The test adds no trigger itself; finding one shows that the handle put it on the object.
  auto* trigger = picture.getComponent<platform::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->fire(PointerEventType::PointerDown);
  trigger->fire(PointerEventType::PointerUp);
  // Nothing is registered for clicks, so this adds no entry to calls.
  trigger->fire(PointerEventType::PointerClick);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

  // Drops the entry under handle.id, which is first + 1. The registration numbered first stays in
  // the table.
  handle.Dispose();
  EXPECT_TRUE(PointerTriggerHandling::messengerCollector.contains(first));
  EXPECT_FALSE(PointerTriggerHandling::messengerCollector.contains(first + 1));
  trigger->fire(PointerEventType::PointerUp);  // removed from the table: nothing
  EXPECT_EQ(calls.size(), 2u);
  // The trigger is fired before this frame, since afterwards the handle no longer gives out its
  // object.
  engine.frame(1.0 / 60);
  EXPECT_EQ(handle.HandledObject(), nullptr);
  // The table is static and this action captures the local calls by reference, so the entry must
  // not outlive the test.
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
  // Both actions refer to the local order, so both entries leave the static table before it goes
  // out of scope.
  PointerTriggerHandling::RemoveMember(tile);
  PointerTriggerHandling::RemoveMember(handle.id);
}

TEST(PointerTriggerHandlingTable, UnknownAndTakenNumbers) {
  PointerTriggerHandling::SendMessage(-12345);  // not in the table: nothing
  int calls = 0;
  EXPECT_TRUE(PointerTriggerHandling::AddMember([&] { ++calls; }, -7));
  // A taken number is refused and the first action stays, so the send below gives 1, not 100 or
  // 101.
  EXPECT_FALSE(PointerTriggerHandling::AddMember([&] { calls += 100; }, -7));
  PointerTriggerHandling::SendMessage(-7);
  EXPECT_EQ(calls, 1);
  // An action that removes its own registration while it runs.
  PointerTriggerHandling::messengerCollector[-7] = [&] {
    // The entry goes away while its action is running, and the next line still uses the capture.
    // SendMessage therefore has to keep the action alive until it returns.
    PointerTriggerHandling::RemoveMember(-7);
    ++calls;
  };
  PointerTriggerHandling::SendMessage(-7);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(PointerTriggerHandling::messengerCollector.contains(-7));
}

// ---------------------------------------------------------------- family members

TEST(MainMessengerTest, ChangesDuringASendCountFromTheNextSend) {
  using HomeTools::Messenger::MainMessenger;
  std::string calls;
  // The returned member is the identity used for both adding and removing, so it has to be kept.
  auto a = MainMessenger::MakeMember([&] { calls += "a"; });
  auto b = MainMessenger::MakeMember([&] { calls += "b"; });
  auto remover = MainMessenger::MakeMember([&] {
    calls += "r";
    // The running send works on the list as it stood at its start, so b is still called and the
    // second a is not: "arb". The list is then a, remover, a.
    MainMessenger::RemoveMember(b, "go");
    MainMessenger::AddMember(a, "go");
  });
  MainMessenger::AddMember(a, "go");
  MainMessenger::AddMember(remover, "go");
  MainMessenger::AddMember(b, "go");
  MainMessenger::SendMessage("go");
  EXPECT_EQ(calls, "arb");
  calls.clear();
  MainMessenger::RemoveMember(remover, "go");
  MainMessenger::SendMessage("go");
  // With the remover gone the list is a, a. The same member may be in it twice and is then called
  // twice.
  EXPECT_EQ(calls, "aa");
  // The collector is static and its members capture the local calls, so the whole "go" entry is
  // removed.
  MainMessenger::messengerCollector.erase("go");
}

}  // namespace
