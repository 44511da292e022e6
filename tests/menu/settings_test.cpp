// The settings panel (its slide lock and the quality button's phases), the sound and music
// switches, the grey-scale switch, link buttons and the canvas conversion.

#include <gtest/gtest.h>

#include <memory>

#include "MenuFixture.h"
#include "menu/LinkButton.h"
#include "menu/MainCanvas.h"
#include "menu/Settings.h"
#include "menu/SoundsLine.h"
#include "menu/SpriteMaterialEdit.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Renderer.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"
#include "run/AudioSourceActivator.h"

using menu_test::MenuScene;

namespace {

// Puts the renderer module in the engine before a test body attaches a button, so a button can
// apply a stored level as it starts. The case without a renderer therefore cannot use this fixture
// and builds its own scene in QualityWithoutRenderer.
struct SettingsPanel : ::testing::Test, MenuScene {
  platform::Renderer& renderer = engine.addModule<platform::Renderer>();

  // The quality button: face sprites q1..q3, its face image at full alpha.
  Settings& qualityButton() {
    platform::SceneObject& o = engine.createObject("Quality", &canvas->transform());
    // A sprite name that is not in SpriteArray, so a test can tell a face the button has set from
    // one it left alone.
    o.addComponent<platform::UiImage>().sprite = "scene face";
    platform::SceneObject& faceObject = engine.createObject("Face", &o.transform());
    auto& face = faceObject.addComponent<platform::UiImage>();
    // The fields are filled in before attach(), because the component reads them as it starts.
    // Tests check the results straight after this call, without running a frame.
    auto s = std::make_unique<Settings>();
    s->ThisSettingGraphics = true;
    s->SpriteArray = {"q1", "q2", "q3"};
    // The level's sprite goes on the button's own image. Face points at a separate child image,
    // whose alpha tells when the fade in is over.
    s->Face = platform::Ref<platform::UiImage>(face);
    return static_cast<Settings&>(o.attach(std::move(s)));
  }
  // Reads the image on the button's own object, not the one Face refers to. The object must carry
  // a UiImage, since the result is not checked for null.
  const std::string& faceSprite(Settings& s) {
    return s.object().getComponent<platform::UiImage>()->sprite;
  }
};

// With no stored key the button writes 2 but does not apply it: the renderer keeps the 3 set
// beforehand, and the sprite is not changed to q2. Reading with a default of 0 tells a stored 2
// from a missing key.
TEST_F(SettingsPanel, FirstStartStoresQualityTwoAndKeepsTheScenesFace) {
  renderer.setQuality(3);
  Settings& button = qualityButton();
  EXPECT_EQ(settings().getInt("GraphicsSave", 0), 2);
  EXPECT_EQ(button.GraphicsSave, 2);
  EXPECT_EQ(faceSprite(button), "scene face");
  EXPECT_EQ(renderer.quality().level, 3);  // left as the project set it
}

// Walks one whole change and the start of the next. Levels go round as 3, 1, 2. The sprite, the
// renderer level and the stored value all change at one point between the fade out and the fade
// in.
TEST_F(SettingsPanel, StoredThreeThenAPressFadesOutSwitchesToOneAndFadesIn) {
  settings().setInt("GraphicsSave", 3);
  Settings& button = qualityButton();
  EXPECT_EQ(renderer.quality().level, 3);
  EXPECT_EQ(faceSprite(button), "q3");
  button.OnDown();
  // After 9 frames the old level is still set and after 11 the new one is, so the switch falls on
  // the tenth or eleventh frame.
  frames(9);
  EXPECT_EQ(renderer.quality().level, 3);  // still fading out
  frames(2);
  EXPECT_EQ(renderer.quality().level, 1);
  EXPECT_EQ(faceSprite(button), "q1");
  EXPECT_EQ(settings().getInt("GraphicsSave", 0), 1);
  // MiniBat is not 0 while a change is running, and it returns to 0 once the face is opaque again.
  // That is the sign that presses count once more.
  EXPECT_EQ(button.MiniBat, 33);
  button.OnDown();  // ignored mid-change
  frames(12);
  EXPECT_EQ(button.MiniBat, 0);
  EXPECT_GE(button.Face.get()->alpha(), 1.0f);
  // This press is accepted and moves on one level, from 1 to 2. The 25 frames outlast the 23 that
  // the first change was given.
  button.OnDown();
  frames(25);
  EXPECT_EQ(renderer.quality().level, 2);
}

// Three sprites give the levels 1 to 3, so 7 has no face. The press must start no change: after 30
// frames, longer than a full change takes, MiniBat is still 0 and the sprite untouched.
TEST_F(SettingsPanel, StoredValueOutsideTheLevelsMakesTheButtonInert) {
  settings().setInt("GraphicsSave", 7);
  Settings& button = qualityButton();
  button.OnDown();
  frames(30);
  EXPECT_EQ(button.MiniBat, 0);
  EXPECT_EQ(faceSprite(button), "scene face");
}

// NonTapTap carries the lock: 2 while opening, -1 once open, -2 while closing and 1 once closed. A
// press counts only in the resting states 1 and -1, and the slide's end moves the value on.
TEST_F(SettingsPanel, PanelButtonIgnoresPressesWhileItSlides) {
  // These clips have no tracks, so their length has to be set by hand. Without it there would be
  // no half second of sliding to press into.
  auto clip = [](const char* name) {
    auto c = std::make_shared<platform::AnimationClip>(name, platform::ClipWrap::Once);
    c->setLength(0.5f);
    return c;
  };
  std::vector<platform::Ref<platform::SceneObject>> bars;
  // Both bars hold both clips, so the checks below show which one the button picked for each bar.
  for (const char* name : {"Bar 1", "Bar 2"}) {
    platform::SceneObject& bar = engine.createObject(name);
    auto& player = bar.addComponent<platform::Animation>();
    player.addClip(clip("Bar in"));
    player.addClip(clip("Bar out"));
    bars.emplace_back(bar);
  }
  platform::SceneObject& o = engine.createObject("Settings Button");
  auto& own = o.addComponent<platform::Animation>();
  own.addClip(clip("Open"));
  own.addClip(clip("Close"));
  auto s = std::make_unique<Settings>();
  s->ThisRuleSetting = true;
  s->BarsArray = bars;
  s->SettAnim = {"Open", "Close"};
  s->BarAnim = {"Bar in", "Bar out"};
  Settings& button = static_cast<Settings&>(o.attach(std::move(s)));

  button.OnDown();
  EXPECT_EQ(button.NonTapTap, 2);
  EXPECT_TRUE(own.isPlaying("Open"));
  EXPECT_TRUE(bars[0].get()->getComponent<platform::Animation>()->isPlaying("Bar in"));
  // On opening, neighbouring bars play opposite clips: the first plays BarAnim[0] and the second
  // BarAnim[1].
  EXPECT_TRUE(bars[1].get()->getComponent<platform::Animation>()->isPlaying("Bar out"));
  // Ten frames are inside the half-second slide. With the 25 further down they make 35, which is
  // past its end; the closing slide gets the same 35.
  frames(10);
  button.OnDown();  // during the slide: nothing
  EXPECT_EQ(button.NonTapTap, 2);
  frames(25);  // past 0.5 s
  EXPECT_EQ(button.NonTapTap, -1);
  button.OnDown();
  EXPECT_EQ(button.NonTapTap, -2);
  EXPECT_TRUE(own.isPlaying("Close"));
  frames(35);
  EXPECT_EQ(button.NonTapTap, 1);
}

TEST_F(SettingsPanel, SoundsLineShowsTheStoredChoicesAndPopsTheNewView) {
  auto view = [&](const char* name) {
    platform::SceneObject& o = engine.createObject(name, &canvas->transform());
    // A scale other than 1 shows that the pop is worked out from the view's own size.
    o.transform().setLocalScale({0.8f, 0.8f, 0.8f});
    return platform::Ref<platform::SceneObject>(o);
  };
  settings().setInt("Sound", 0);
  settings().setInt("SoundActive", 5);  // not 0 or 1: read as on
  auto music = std::make_unique<platform::AudioSource>();
  platform::SceneObject& musicObject = engine.createObject("Music");
  musicObject.attach(std::move(music));
  // Watches the same key as the sound switch, so its state shows whether a switch reaches other
  // components.
  auto activator = std::make_unique<AudioSourceActivator>();
  activator->checkKey = "Sound";
  auto& act = static_cast<AudioSourceActivator&>(musicObject.attach(std::move(activator)));

  auto line = std::make_unique<SoundsLine>();
  line->soundKey = "Sound";
  line->musicKey = "SoundActive";
  // The stored value is the index of the view to show: 0 for off, 1 for on.
  line->soundViewObjects = {view("Sound off"), view("Sound on")};
  line->musicViewObjects = {view("Music off"), view("Music on")};
  // Copies of the references, taken before line is moved into the scene; after the move it can no
  // longer be read here.
  auto views = std::vector{line->soundViewObjects[0], line->soundViewObjects[1],
                           line->musicViewObjects[0], line->musicViewObjects[1]};
  auto& sounds = static_cast<SoundsLine&>(engine.createObject("Sounds").attach(std::move(line)));
  frames(1);
  EXPECT_EQ(settings().getInt("Sound", -1), 0);
  // The 5 was not only read as on but also written back as 1.
  EXPECT_EQ(settings().getInt("SoundActive", -1), 1);
  EXPECT_TRUE(views[0].get()->activeSelf());
  EXPECT_FALSE(views[1].get()->activeSelf());
  EXPECT_FALSE(views[2].get()->activeSelf());
  EXPECT_TRUE(views[3].get()->activeSelf());
  EXPECT_FALSE(act.state);

  sounds.SwitchSoundState();
  EXPECT_EQ(settings().getInt("Sound", -1), 1);
  EXPECT_TRUE(views[1].get()->activeSelf());
  EXPECT_TRUE(act.state);  // the activators follow at once
  // The pop enlarges the new view by 1.17 at once, before a frame has run: 0.8 * 1.17 = 0.936.
  EXPECT_NEAR(views[1].get()->transform().localScale().x, 0.8f * 1.17f, 1e-5f);
  frames(1);
  // Each frame closes a tenth of the remaining gap: 0.936 - 0.136 * 0.1 = 0.9224.
  EXPECT_NEAR(views[1].get()->transform().localScale().x, 0.936f - (0.936f - 0.8f) * 0.1f, 1e-4f);
  frames(200);
  EXPECT_NEAR(views[1].get()->transform().localScale().x, sounds.ObjectScale(), 0.002f);
}

TEST_F(SettingsPanel, GreyScaleSwitchAndLinkButton) {
  platform::SceneObject& picture = engine.createObject("Picture");
  picture.addComponent<platform::UiImage>();
  auto& edit = picture.addComponent<SpriteMaterialEdit>();
  edit.Setup(false);
  EXPECT_FALSE(picture.getComponent<platform::UiImage>()->grayscale);
  edit.Setup(true);
  EXPECT_TRUE(picture.getComponent<platform::UiImage>()->grayscale);

  auto& services = engine.addModule<platform::Services>();
  auto opener = std::make_unique<platform::FakeUrlOpener>();
  // The services own the opener after the move, so a plain pointer is kept to read what it
  // recorded.
  auto* fake = opener.get();
  services.setUrlOpener(std::move(opener));
  auto& link = engine.createObject("Site").addComponent<LinkButton>();
  link.link = "https://example.org/shardline";
  link.Click();
  link.link = "file:///etc/passwd";
  link.Click();
  // Both clicks reach the opener, but only the web address is opened. The file address is counted
  // as refused.
  EXPECT_EQ(fake->opened(), std::vector<std::string>{"https://example.org/shardline"});
  EXPECT_EQ(fake->refused().size(), 1u);
}

// The face depends only on the stored level, so it must appear with no renderer to receive that
// level.
TEST(QualityWithoutRenderer, StoredLevelShowsItsFaceAndSetsNoQuality) {
  MenuScene menu;  // headless, no renderer module
  menu.settings().setInt("GraphicsSave", 3);
  platform::SceneObject& o = menu.engine.createObject("Quality");
  o.addComponent<platform::UiImage>();
  auto s = std::make_unique<Settings>();
  s->ThisSettingGraphics = true;
  s->SpriteArray = {"q1", "q2", "q3"};
  o.attach(std::move(s));
  EXPECT_EQ(o.getComponent<platform::UiImage>()->sprite, "q3");
  EXPECT_EQ(menu.engine.module<platform::Renderer>(), nullptr);
}

// The calls get only the engine, so the canvas has to be found through it, and the ratio worked
// out anew each time. Here it is 1080 / 720 = 1.5, which turns 10 into 15.
TEST(MainCanvasTest, ConvertsByTheWidthRatioAndFollowsAResize) {
  platform::Engine engine{test_support::quietOptions({.screenSize = {720, 1280}})};
  engine.createScene("Menu");
  platform::SceneObject& o = engine.createObject("Canvas");
  o.setTag("Canvas");
  o.addComponent<platform::Canvas>().referenceResolution = {1080, 1920};
  EXPECT_EQ(MainCanvas::ScreenToCanvasDelta(engine, glm::vec2(10, 10)), glm::vec2(15, 15));
  EXPECT_FLOAT_EQ(MainCanvas::AspectRatio(engine), 1280.0f / 720.0f);
  // The width now equals the reference width, so the ratio is 1. The height ratio would be 1920 /
  // 600 = 3.2, so the unchanged 10 also proves that only the width counts.
  engine.setScreenSize({1080, 600});  // the window was resized
  EXPECT_FLOAT_EQ(MainCanvas::ScreenToCanvasDelta(engine, 10.0f), 10.0f);
  // A share of the screen height in screen pixels: 0.5 * 600 = 300.
  EXPECT_FLOAT_EQ(MainCanvas::PercentageToScreenY(engine, 0.5f), 300.0f);
}

}  // namespace
