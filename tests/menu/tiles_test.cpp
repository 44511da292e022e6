// The level tiles on the menu's pages: one per catalogue picture, opened by progress, stars from
// the level's key, press feedback, the tap rule, and the tile flow to the level (cover, load held
// back, activation, the level's own scene made active, "Menu" unloaded) or back when it fails.

#include <gtest/gtest.h>

#include <cmath>

#include "MenuFixture.h"
#include "menu/LastPlayedGame.h"
#include "platform/core/SceneOperation.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"

using menu_test::MenuScene;

namespace {

// Adds nothing to the scene on purpose: each test stores its settings first and builds the cover
// and catalogue itself, since the order of these matters.
struct Tiles : ::testing::Test, MenuScene {};

// Tiles count from 0 but the star keys from 1, so Level2Stars belongs to tile 1. A progress of 2
// opens the tiles 0, 1 and 2.
TEST_F(Tiles, OneTilePerPictureOpenedByProgressWithStoredStars) {
  settings().setInt("AssembleL", 2);
  settings().setInt("Level2Stars", 2);
  // Comes after the settings are stored, because the tiles read progress and stars while they are
  // being built; no frame runs before the checks.
  addCatalogue();
  ASSERT_NE(scroll().StatisticsScroll(), nullptr);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    LevelItem& t = tile(i);
    EXPECT_EQ(t.object().parent(), &viewOf(i).object());
    EXPECT_EQ(t.LevelNameText()->text, "Level " + std::to_string(i + 1));
    EXPECT_EQ(t.LevelImage()->sprite, pictures[static_cast<std::size_t>(i)]);
    EXPECT_EQ(t.sceneName, sceneNames[static_cast<std::size_t>(i)]);
    const bool open = i <= 2;
    EXPECT_EQ(t.AvailableLoad(), open);
    EXPECT_EQ(t.LockIcon()->object().activeSelf(), !open);
    // A locked tile hides its three stars altogether, while an open one shows all three, filled or
    // empty.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(t.Star(s)->object().activeSelf(), open);
  }
  // Tile 1 has two stars filled; an open tile without a stored count shows three empty ones.
  EXPECT_EQ(tile(1).Star(1)->sprite, "sprites/star.svg");
  EXPECT_EQ(tile(1).Star(2)->sprite, "sprites/star_empty.svg");
  EXPECT_EQ(tile(0).Star(0)->sprite, "sprites/star_empty.svg");
  // Pages stand 760 units apart, so page 3 starts at 2280.
  EXPECT_FLOAT_EQ(viewOf(3).anchoredPosition.x, 3 * 760.0f);
}

// Missing progress counts as 0, which opens tile 0 alone. A count of 7 does not fit three stars,
// so no star sprite is set and the template's own stays.
TEST_F(Tiles, WithoutProgressOnlyTheFirstIsOpenAndBadStarCountsLeaveTheTemplate) {
  settings().setInt("Level1Stars", 7);
  addCatalogue();
  EXPECT_TRUE(tile(0).AvailableLoad());
  EXPECT_FALSE(tile(1).AvailableLoad());
  EXPECT_EQ(tile(0).Star(0)->sprite, "template star");
}

TEST_F(Tiles, ShortCatalogueListsLeaveOutTheLevelsPastThemWithALogLine) {
  // The callback shortens the list on the generator before it builds. Five pictures with three
  // scene names give three pages, so no tile is left without a scene to load.
  addCatalogue(5, [](LevelsGenerator& c) { c.sceneNames.resize(3); });
  EXPECT_EQ(scroll().MainLoop()->ViewLine().viewCount(), 3);
  bool logged = false;
  for (const auto& line : engine.log().lines()) {
    logged |= line.text.find("sceneNames has 3 entries for 5 level pictures") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// An empty catalogue is a supported state: the scroll component exists, but its inner scroll stays
// null and the reason is logged.
TEST_F(Tiles, NoLevelsBuildNoScrollAndSaySo) {
  addCatalogue(0);
  EXPECT_EQ(scroll().StatisticsScroll(), nullptr);
  EXPECT_TRUE(engine.log().contains("LevelsScroll: a scroll needs at least one page view"));
  frames(3);  // and nothing fails later
}

TEST_F(Tiles, PressDimsTowardsEightyPercentAndReleaseBringsItBack) {
  addCatalogue();
  LevelItem& t = tile(1);  // locked: a press only dims it
  t.TouchDown();
  frames(1);
  // The alpha covers a fifth of the way to its target each frame: 1 - 0.2 * 0.2 = 0.96, then 0.96
  // - 0.16 * 0.2 = 0.928.
  EXPECT_NEAR(t.CurrentAlpha(), 0.96f, 1e-5f);
  frames(1);
  EXPECT_NEAR(t.CurrentAlpha(), 0.928f, 1e-5f);
  frames(60);
  EXPECT_NEAR(t.CurrentAlpha(), 0.8f, 1e-3f);
  t.TouchUp();
  frames(1);
  // The same step in the other direction: 0.8 + 0.2 * 0.2 = 0.84.
  EXPECT_NEAR(t.CurrentAlpha(), 0.84f, 1e-5f);
  EXPECT_EQ(t.LoadProcess(), nullptr);
  frames(60);
  EXPECT_NEAR(t.CurrentAlpha(), 1.0f, 1e-3f);
}

TEST_F(Tiles, AReleaseIsATapOnlyWhenTheRowMovedAtMostTwoUnits) {
  addCover();
  addCatalogue();
  // Taps are ignored while the cover is in view, so without this wait the second case would load
  // nothing either.
  waitForClearCover();
  struct Case {
    float moved;
    bool loads;
  };
  // The limit itself still counts as a tap. The refused case comes first, because a tile that has
  // started loading does not take another tap.
  for (const Case c : {Case{2.5f, false}, Case{2.0f, true}}) {
    SCOPED_TRACE(c.moved);
    LevelItem& t = tile(0);
    t.TouchDown();
    viewOf(0).anchoredPosition.x += c.moved;
    t.TouchUp();
    EXPECT_EQ(t.LoadProcess() != nullptr, c.loads);
    // Puts the row back, so that the next case again measures its movement from the resting place.
    viewOf(0).anchoredPosition.x -= c.moved;
  }
}

// Three separate reasons to ignore a release: the cover is not clear, the tile is locked, or there
// was no press. The earlier press on tile 0 was used up by its own release.
TEST_F(Tiles, LockedTileAndTapsUnderTheCoverLoadNothing) {
  addCover();
  addCatalogue();
  tile(0).TouchDown();
  tile(0).TouchUp();  // the cover is still fading in
  EXPECT_EQ(tile(0).LoadProcess(), nullptr);
  waitForClearCover();
  tile(2).TouchDown();
  tile(2).TouchUp();
  EXPECT_EQ(tile(2).LoadProcess(), nullptr);
  tile(0).TouchUp();  // a release without a press
  EXPECT_EQ(tile(0).LoadProcess(), nullptr);
  frames(3);
  // Only the menu scene exists after three more frames, so no load was started behind the tiles'
  // backs either.
  EXPECT_EQ(engine.scenes().size(), 1u);
}

// Follows the whole flow: the tap starts the load with activation held back, the cover fades to
// opaque, and only then does the level come alive and the menu go. The player must never see the
// change happen.
TEST_F(Tiles, TapOnAnOpenTileEntersTheLevelOnceTheCoverIsOpaque) {
  addCover();
  auto& text =
      engine.createObject("Loading", &cover->object().transform()).addComponent<platform::UiText>();
  cover->loadingText = platform::Ref<platform::UiText>(text);
  addCatalogue();
  waitForClearCover();
  LevelItem& t = tile(0);
  t.TouchDown();
  t.TouchUp();
  const auto op = t.LoadProcess();
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->allowSceneActivation);
  EXPECT_TRUE(text.enabled());
  EXPECT_EQ(text.text, "Level 1");
  // The second tap while the cover fades starts nothing.
  tile(0).TouchDown();
  tile(0).TouchUp();
  frames(1);
  EXPECT_TRUE(cover->Visible());
  // The limit of 300 frames keeps the test from hanging if the cover never becomes opaque.
  int frame = 0;
  while (cover->alpha() < 1.0f && frame < 300) {
    EXPECT_EQ(engine.activeScene(), menu);
    EXPECT_EQ(engine.find("Level1 Camera"), nullptr);  // built, held back, not alive
    frames(1);
    ++frame;
  }
  // Leaves a few frames after the cover is opaque for the level to activate and become the active
  // scene and for the menu to unload.
  frames(3);
  // Has to stop the test on null: the comparison on the next line could otherwise pass with two
  // null scenes.
  ASSERT_NE(engine.sceneByName("Level1"), nullptr);
  EXPECT_EQ(engine.activeScene(), engine.sceneByName("Level1"));
  EXPECT_EQ(engine.sceneByName("Menu"), nullptr);
  EXPECT_NE(engine.find("Level1 Camera"), nullptr);
}

TEST_F(Tiles, ALevelThatDoesNotLoadIsLoggedAndTheCoverLifts) {
  // Changed before addCatalogue(), which hands the names on to the tiles.
  sceneNames[0] = "Missing";
  addCover();
  addCatalogue();
  waitForClearCover();
  tile(0).TouchDown();
  tile(0).TouchUp();
  frames(120);
  EXPECT_FALSE(cover->Visible());
  EXPECT_EQ(engine.activeScene(), menu);
  EXPECT_TRUE(
      engine.log().contains("Level tile 'Level 1': the scene 'Missing' could not be loaded"));
  // The tile has returned to its resting state and place, so the player can tap again after a
  // failed load.
  EXPECT_FALSE(tile(0).StartedLoad());
  EXPECT_FLOAT_EQ(tile(0).Rect()->anchoredPosition.y, 0.0f);
}

// The stored number is used as the page index without subtracting one. Page 3 is built at 2280 and
// has to glide to 0. Tile 3 is locked here, as no progress is stored, and that does not stop the
// glide.
TEST_F(Tiles, MenuOpensGlidingToTheLastPlayedPage) {
  settings().setInt(LastPlayedGame::key, 3);
  addCatalogue();
  frames(400);
  EXPECT_NEAR(viewOf(3).anchoredPosition.x, 0.0f, 1.0f);
  EXPECT_EQ(scroll().MainLoop()->CurrentStep(), 3);
}

TEST_F(Tiles, TheScrollLeavesTheDispatcherWhenTheMenuGoes) {
  addCatalogue();
  auto& dispatcher = HTools::SyncWithBehaviour::Instance(engine);
  EXPECT_EQ(dispatcher.observerList().listed().size(), 2u);  // the touch sampler, the scroll
  // The observers have to leave together with the object, since the dispatcher lives on and would
  // go on calling them.
  LevelsGenerator::Instance.get()->object().destroy();
  frames(2);
  EXPECT_TRUE(dispatcher.observerList().listed().empty());
}

// The component records its room as soon as it is attached, with no frame run, so currentRoom has
// to be set first. With nothing stored the answer is 0.
TEST(LastPlayed, ALevelSceneRecordsItsIndex) {
  platform::Engine engine{menu_test::quiet()};
  engine.createScene("Level4");
  EXPECT_EQ(LastPlayedGame::GetLastPlayedGame(engine), 0);
  auto c = std::make_unique<LastPlayedGame>();
  c->currentRoom = 4;
  engine.createObject("Last Played").attach(std::move(c));
  EXPECT_EQ(LastPlayedGame::GetLastPlayedGame(engine), 4);
}

}  // namespace
