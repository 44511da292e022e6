// The rate-redirect panel from its template: opening hidden, fading in while the marker bounces
// for 83 physics steps, the rate and close buttons, the phone keys, and the network filter.

#include <gtest/gtest.h>

#include <memory>

#include "ToolkitTest.h"
#include "names/SaveKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "toolkit/design/AlphaCenter.h"
#include "toolkit/other/RateAppInit.h"
#include "toolkit/other/RateAppPanel.h"
#include "toolkit/prefs/HPrefs.h"

using HomeTools::HPrefs::HPrefs;
using HomeTools::Source::RateAppInit;
using HomeTools::Source::RateAppPanel;

namespace {

// Drives a live panel in a small engine scene and counts time in frames of 0.02 s, so that the
// length of a close can be checked as an exact number of steps. The constructor installs a fake
// URL opener and a fake network, then builds a canvas with a holder object carrying RateAppInit.
// Tests open the panel through that component, step the engine and find the panel again as the
// holder's first child. When that child is gone, the close has ended.
struct RateTest : ::testing::Test {
  // Must stay declared before input: members are initialised in declaration order, and input's
  // initialiser calls into engine.
  platform::Engine engine{[] {
    auto o = toolkit_test::quietOptions();
    o.contentRoot = SHARDLINE_CONTENT_DIR;
    return o;
  }()};
  platform::ContentLibrary library{SHARDLINE_CONTENT_DIR};
  platform::Input& input = engine.addModule<platform::Input>();
  platform::FakeUrlOpener* opener = nullptr;
  platform::FakeReachability* network = nullptr;
  RateAppInit* init = nullptr;

  RateTest() {
    library.install(engine);
    auto& services = engine.addModule<platform::Services>();
    auto fakeOpener = std::make_unique<platform::FakeUrlOpener>();
    // The plain pointer is taken before the move, which leaves the unique_ptr null; the tests
    // still need it to read what was opened.
    opener = fakeOpener.get();
    services.setUrlOpener(std::move(fakeOpener));
    auto fakeNetwork = std::make_unique<platform::FakeReachability>();
    network = fakeNetwork.get();
    services.setReachability(std::move(fakeNetwork));
    engine.createScene("Menu");
    platform::SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    platform::SceneObject& holder = engine.createObject("Rate", &canvas.transform());
    holder.addComponent<platform::UiRect>();
    init = &holder.addComponent<RateAppInit>();
  }
  // Looks the panel up afresh on each call and gives null before the first opening and after the
  // close, so no stale pointer is kept across steps.
  platform::SceneObject* panelObject() {
    const auto& children = init->object().children();
    return children.empty() ? nullptr : children.front().get();
  }
  RateAppPanel* panel() {
    platform::SceneObject* o = panelObject();
    return o ? o->getComponent<RateAppPanel>() : nullptr;
  }
  // One frame of exactly one physics step.
  void step() { engine.frame(0.02); }
  // Physics steps until the panel is gone (or the limit).
  int stepsUntilDestroyed(int limit = 400) {
    // Counting starts at 1, so a panel that goes during the first step gives 1. The limit turns a
    // panel that stays into -1 and a failed expectation instead of an endless loop.
    for (int i = 1; i <= limit; ++i) {
      step();
      if (!panelObject()) return i;
    }
    return -1;
  }
  // Opens the panel and lets the opening animation finish.
  void openFully() {
    init->StartShowRateApp();
    // 120 steps are 2.4 s. Even one after the other, the quarter-second wait (about 13 steps) and
    // the bounce (83) need only about 96.
    for (int i = 0; i < 120; ++i) step();
  }
};

TEST_F(RateTest, OpensHiddenThenShowsAfterAQuarterSecondAndFadesIn) {
  // A leftover non-zero value, so that the 0 expected after opening proves a reset and not just a
  // missing key.
  HPrefs::SetInt("rated", 7);
  init->StartShowRateApp();
  EXPECT_EQ(HPrefs::GetInt("rated"), 0);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panelObject()->transform().localScale(), glm::vec3(0, 0, 0));
  ASSERT_NE(panel()->circle.get(), nullptr);
  auto* center = panelObject()->getComponent<HomeTools::Source::Design::AlphaCenter>();
  ASSERT_NE(center, nullptr);
  step();
  step();  // collected, then forced to 0 again after a frame: elements off
  auto* cover = panelObject()->getComponent<platform::UiImage>();
  EXPECT_FALSE(cover->enabled());
  EXPECT_EQ(center->appliedAlpha(), 0.0f);

  for (int i = 0; i < 17; ++i) step();  // 0.38 s
  EXPECT_EQ(panelObject()->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_TRUE(panel()->showed());
  // 31 steps in all, 0.62 s: by then the fade must have reached full alpha.
  for (int i = 0; i < 12; ++i) step();
  EXPECT_EQ(center->appliedAlpha(), 1.0f);
  EXPECT_TRUE(cover->enabled());
  EXPECT_FLOAT_EQ(cover->color.a, 0.6f);  // its own opacity, remembered
}

TEST_F(RateTest, BounceOfOpenAndCloseLasts83PhysicsSteps) {
  // The pass count of the bounce itself.
  float damping = 0.3f, x = 0.0f;
  int direct = 0, passes = 0;
  bool onDamping = false;
  // Seven passes of 0.15 bring x to about 1.05, the eighth only switches to damping, and the other
  // 75 swing around 1. The end comes when damping, halved five times from 0.3, reaches 0.009375
  // and falls under 0.01.
  while (x != 1.0f && damping > 0.01f) {
    ++passes;
    if (onDamping) {
      RateAppPanel::DampingCalculate(damping, x, direct);
    } else if (x >= 1.0f) {
      onDamping = true;
      direct = 1;
    } else {
      x += 0.15f;
    }
  }
  EXPECT_EQ(passes, 83);
  EXPECT_FLOAT_EQ(damping, 0.009375f);

  openFully();
  platform::UiRect* marker = panel()->circle.get();
  const float top = marker->anchoredPosition.y;
  panel()->CloseShow();
  EXPECT_FALSE(panel()->showed());
  float highest = marker->anchoredPosition.y;
  int steps = 0;
  while (panelObject() && steps < 200) {
    // Read before the step, because the marker belongs to the panel and the step may destroy both.
    if (panelObject()) highest = std::max(highest, marker->anchoredPosition.y);
    step();
    ++steps;
  }
  EXPECT_EQ(steps, 83);
  EXPECT_LE(highest, top + 10.0f + 1e-4f);  // the bounce never passes the end height
}

TEST_F(RateTest, RateButtonOpensTheStorePageClosesAndRecordsTheVisit) {
  engine.settings().setString(names::key::StorePageUrl, "https://example.org/shardline");
  openFully();
  platform::Transform* rate = panelObject()->transform().find("Card/Rate Button");
  ASSERT_NE(rate, nullptr);
  rate->object().getComponent<platform::Button>()->click();
  EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://example.org/shardline"}));
  EXPECT_EQ(HPrefs::GetInt("rated"), 1);
  EXPECT_FALSE(panel()->showed());
  // The click only starts the close, so the panel was still there to be asked above; the count
  // from here is the whole bounce.
  EXPECT_EQ(stepsUntilDestroyed(), 83);
}

TEST_F(RateTest, CloseButtonClosesWithoutAVisit) {
  openFully();
  platform::SceneObject& close = panelObject()->transform().find("Card/Close Button")->object();
  close.getComponent<platform::Button>()->click();
  EXPECT_TRUE(opener->opened().empty());
  EXPECT_EQ(HPrefs::GetInt("rated"), 0);
  EXPECT_EQ(stepsUntilDestroyed(), 83);
}

TEST_F(RateTest, HeldBackKeyStartsOneCloseOnThePhoneAndNothingElsewhere) {
  openFully();
  // Taken after the opening has run out, so that a later difference comes from the close alone.
  const std::size_t before = engine.routines().count();
  // Only a key-down is sent and no key-up, so Escape stays held for the rest of the test.
  input.handleSdlEvent([] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
  }());
  for (int i = 0; i < 5; ++i) step();  // this build is not the phone's: the keys do nothing
  EXPECT_TRUE(panel()->showed());
  EXPECT_EQ(engine.routines().count(), before);
  for (int i = 0; i < 5; ++i) {
    panel()->CloseOnHardwareKeys();  // what the phone build does every frame
    step();
  }
  // Five steps are far short of 83, so the closing routine is still running when counted. A close
  // started by each of the five calls would give before + 5.
  EXPECT_FALSE(panel()->showed());
  EXPECT_EQ(engine.routines().count(), before + 1);
}

TEST_F(RateTest, NoNetworkNoPanel) {
  network->set(platform::NetworkReachability::NotReachable);
  init->ConnectionFilter();
  EXPECT_EQ(panelObject(), nullptr);
  // Carrier data is enough to open the panel, and the earlier refusal does not block a second try.
  network->set(platform::NetworkReachability::ViaCarrierData);
  init->ConnectionFilter();
  EXPECT_NE(panel(), nullptr);
}

}  // namespace
