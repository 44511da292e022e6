// The paged scroll: gesture classification, the page decision at release, the damped ends with
// the one re-aim after a release, coordinate recentring and rest reports.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ScrollFixture.h"
#include "menu/scroll/LevelsMainLoop.h"
#include "menu/scroll/StatisticsScroll.h"
#include "platform/ui/EventTrigger.h"
#include "toolkit/input/HandleObject.h"

using Architecture::Statistics::ScrollProperties;
using Architecture::Statistics::StatisticsScroll;
using menu_test::fingerMoves;
using menu_test::ScrollHierarchy;
using Updated::Scripts::Menu::ScrollComponents::LevelsMainLoop;

namespace {

constexpr ScrollProperties kMenu{0.5f, 0.57f, 0.5f, 1.0f};
constexpr float W = ScrollHierarchy::kPage;

struct ScrollTest : ::testing::Test {
  platform::Engine engine{menu_test::quiet()};
  std::unique_ptr<ScrollHierarchy> hierarchy;
  std::unique_ptr<HomeTools::Handling::HandleObject> dragArea;
  std::unique_ptr<LevelsMainLoop> loop;
  std::unique_ptr<StatisticsScroll> scroll;

  void build(int pages = 5) {
    engine.createScene("Menu");
    hierarchy = std::make_unique<ScrollHierarchy>(engine);
    dragArea = std::make_unique<HomeTools::Handling::HandleObject>(*hierarchy->handler);
    loop = std::make_unique<LevelsMainLoop>(hierarchy->containerRect(), pages, [] {
      return std::make_unique<menu_test::RecordingAdditional>();
    });
    scroll =
        std::make_unique<StatisticsScroll>(*dragArea, *loop, kMenu, [](glm::vec2 v) { return v; });
    loop->SetupStatisticsScroll(*scroll);
    fingerMoves({0, 0});
  }
  void SetUp() override { build(); }
  void TearDown() override { fingerMoves({0, 0}); }

  float viewX(int i) { return loop->ViewLine().View(i).Position(); }
  // Frames without a finger.
  void settle(int frames = 200) {
    fingerMoves({0, 0});
    for (int i = 0; i < frames; ++i) scroll->Update();
  }
  // The row glides to rest with the target at `start`; then a touch with one frame per delta.
  void drag(float start, const std::vector<glm::vec2>& deltas) {
    scroll->scrollPosition = start;
    settle();
    scroll->TouchDown();
    for (glm::vec2 d : deltas) {
      fingerMoves(d);
      scroll->Update();
    }
    fingerMoves({0, 0});
  }
};

struct PageCase {
  const char* what;
  std::vector<glm::vec2> deltas;
  float expected;
};

TEST_F(ScrollTest, ReleaseChoosesThePageBoundary) {
  const PageCase cases[] = {
      // Reaches −360, the last five deltas sum to +40: back to the page it started from.
      {"flick back", {{-100, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}}, -300},
      // Reaches −460 and lifts slowly (ring −10): the next page backward.
      {"slow past half", {{-150, 0}, {-2, 0}, {-2, 0}, {-2, 0}, {-2, 0}, {-2, 0}}, -600},
      // Reaches −340 and lifts slowly (ring −5): back to the start.
      {"slow short", {{-35, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, -300},
      // Forward to −260 slowly (ring +5): a whole page forward after a 44-unit drag.
      {"slow towards 0", {{35, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    drag(-300, c.deltas);
    scroll->TouchUp();
    EXPECT_FLOAT_EQ(scroll->scrollPosition, c.expected);
    EXPECT_FALSE(scroll->Touched());
    for (float v : scroll->DeltaCollected()) EXPECT_EQ(v, 0.0f);
  }
}

TEST_F(ScrollTest, VerticalGestureLetsGoAtOnceWithoutSnapping) {
  // 12 up and 5 sideways over two frames: the collector passes 9 units in the second.
  drag(-300, {{2.5f, 6}, {2.5f, 6}});
  EXPECT_FALSE(scroll->Touched());
  EXPECT_TRUE(scroll->PageScrollChecked());
  // The first frame's 2.5 plus its inertia (0.8 × 2.5); the second frame's movement is not used.
  EXPECT_FLOAT_EQ(scroll->scrollPosition, -300 + 2.5f + 2.0f);
  scroll->TouchUp();  // the finger's real release does nothing
  EXPECT_FLOAT_EQ(scroll->scrollPosition, -295.5f);
}

TEST_F(ScrollTest, TapOfThreeUnitsIsNotClassifiedOrSnapped) {
  drag(-300, {{3, 0}});
  EXPECT_FALSE(scroll->PageScrollChecked());
  scroll->TouchUp();
  EXPECT_FLOAT_EQ(scroll->scrollPosition, -300 + 3 + 0.8f * 3);
}

TEST_F(ScrollTest, RingFillsFromSlotOne) {
  scroll->TouchDown();
  for (float d : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) scroll->CollectDeltaTouched(d);
  const auto& ring = scroll->DeltaCollected();
  EXPECT_EQ(ring[1], 1.0f);
  EXPECT_EQ(ring[4], 4.0f);
  EXPECT_EQ(ring[0], 5.0f);
  EXPECT_EQ(scroll->DeltaCollectedMarker(), 0);
}

TEST_F(ScrollTest, FirstRestAfterConstructionReportsTheCentredPage) {
  loop->UpdateArrowsActivityByStep(-1);
  scroll->Update();
  EXPECT_EQ(loop->CurrentStep(), 0);
}

TEST_F(ScrollTest, TargetTwoPagesOnGlidesAndReportsThatPage) {
  scroll->SetScrollBySteps(-2);
  settle();
  EXPECT_NEAR(viewX(2), 0, 1.0f);
  EXPECT_NEAR(viewX(0), -2 * W, 1.0f);
  EXPECT_EQ(loop->CurrentStep(), 2);
}

TEST_F(ScrollTest, DragPastTheFirstPageIsHeldAndReaimedToTheCentre) {
  scroll->TouchDown();
  float farthest = 0;
  for (int i = 0; i < 60; ++i) {
    fingerMoves({10, 0});
    scroll->Update();
    farthest = std::max(farthest, viewX(0));
  }
  EXPECT_GT(farthest, 0.0f);
  EXPECT_LE(farthest, 0.27f * W);
  scroll->TouchUp();
  settle(400);
  EXPECT_NEAR(viewX(0), 0, 0.5f);
  EXPECT_EQ(loop->CurrentStep(), 0);
}

TEST_F(ScrollTest, LastPageIsHeldAtItsOwnOvershoot) {
  scroll->SetScrollBySteps(-8);  // far past the last of five pages
  settle(600);
  EXPECT_LT(viewX(4), 0.0f);
  EXPECT_GE(viewX(4), -0.27f * W - 0.5f);
}

TEST_F(ScrollTest, LargeCoordinatesAreRecentredWithoutMovingAnything) {
  scroll->scrollPosition = scroll->scrollPositionJoint = 950;
  scroll->scrollPositionBackup = 940;
  const float before = viewX(1);
  scroll->Update();
  EXPECT_FLOAT_EQ(scroll->scrollPosition, 350);
  EXPECT_FLOAT_EQ(scroll->scrollPositionJoint, 350);
  EXPECT_FLOAT_EQ(scroll->scrollPositionBackup, 340);
  EXPECT_FLOAT_EQ(viewX(1), before);
}

TEST_F(ScrollTest, PointerEventsOfTheDragAreaDriveTheScroll) {
  auto* trigger = hierarchy->handler->getComponent<platform::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->fire(platform::PointerEventType::PointerDown);
  EXPECT_TRUE(scroll->Touched());
  trigger->fire(platform::PointerEventType::PointerUp);
  EXPECT_FALSE(scroll->Touched());
}

TEST(ScrollConstruction, RefusesNoViewsAndPagesWithoutWidth) {
  platform::Engine engine{menu_test::quiet()};
  engine.createScene("Menu");
  auto factory = [] { return std::make_unique<menu_test::RecordingAdditional>(); };
  ScrollHierarchy pages(engine);
  EXPECT_THROW(LevelsMainLoop(pages.containerRect(), 0, factory), std::invalid_argument);
  ScrollHierarchy flat(engine, 0.0f);
  EXPECT_THROW(LevelsMainLoop(flat.containerRect(), 3, factory), std::invalid_argument);
}

TEST(ScrollConstruction, MissingChildIsNamed) {
  platform::Engine engine{menu_test::quiet()};
  engine.createScene("Menu");
  auto& container = engine.createObject("Levels Scroll");
  menu_test::rectOn(container, {100, 100});
  try {
    LevelsMainLoop loop(*container.getComponent<platform::UiRect>(), 3,
                        [] { return std::make_unique<menu_test::RecordingAdditional>(); });
    FAIL() << "built without a Pool";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Pool'"), std::string::npos) << e.what();
  }
}

}  // namespace
