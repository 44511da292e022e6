// The in-level controls: pause and continue of a time-budget level, the leaving controls and the
// fade-out load, the tappable pause table, the start table, the sound switch and the distance
// readout.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/DownInterface.h"
#include "course/GameBlackout.h"
#include "course/GameLoadLevel.h"
#include "course/GameUI.h"
#include "course/PauseGame.h"
#include "course/StartPanel.h"
#include "course/TimePause.h"
#include "course/UIButtonEffect.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/RunScene.h"

namespace {

using platform::AudioListener;

// A run scene with an audio system, so the listener's volume and pause are kept.
struct AudioScene : RunScene {
  // The module is added before any derived scene creates its audio sources.
  AudioScene() { engine.addModule<platform::AudioSystem>(platform::AudioDeviceMode::Headless); }
};

// Adds GameUI and what it works with to the audio scene. A test calls level() once, then drives
// the controls and checks time scale, volume, pitch and scene history.
struct ControlsScene : AudioScene {
  GameUI* ui = nullptr;
  platform::AudioSource* music = nullptr;
  platform::Animation* uiAnimation = nullptr;

  // A level of `budget` seconds with GameUI on "UI" (music at pitch `pitch`).
  GameUI& level(int budget, float pitch = 0.93f) {
    // The audio source, animation and clips go onto the object before GameUI does, and start()
    // runs last, when the scene names are already set.
    platform::SceneObject& uiObject = engine.createObject("UI");
    music = &uiObject.addComponent<platform::AudioSource>();
    music->setPitch(pitch);
    uiAnimation = &uiObject.addComponent<platform::Animation>();
    for (const char* clip :
         {"Pause On", "Pause Continue", "Pause Other", "Finish Other", "Pause need reset"}) {
      // The clips last 0.5 s but clamp at their end instead of stopping, so a test can still find
      // one playing well after that, as the last-ten-units test does at 1.5 s.
      auto c = std::make_shared<platform::AnimationClip>(clip, platform::ClipWrap::ClampForever);
      c->setLength(0.5f);
      uiAnimation->addClip(c);
    }
    engine.createObject("Pause").addComponent<platform::AudioSource>();
    ui = &uiObject.addComponent<GameUI>();
    ui->Scene_is = "Level1";
    ui->Next_is = "Level2";
    ui->Menu_is = "Menu";
    start(budget);
    return *ui;
  }

  float timeScale() { return engine.time().timeScale(); }
  // Returns a copy of the whole history, without filtering; the tests rely on it being empty until
  // a control loads something.
  std::vector<std::string> scenesAfterStart() { return engine.sceneHistory(); }
};

// The loop checks both sides of the limit: with 2 seconds left the pause is refused, with 3 it is
// taken. The second part freezes a budget of 30, lets 5 s go by and then checks that counting
// resumes.
TEST(GameUI, PauseNeedsMoreThanTwoSecondsAndThenFreezesTheBudget) {
  for (int budget : {3, 4}) {  // the first second is taken at once: 2 and 3 left
    ControlsScene s;
    GameUI& ui = s.level(budget);
    ui.Pause();
    s.seconds(1);
    const bool expectPaused = budget == 4;
    EXPECT_EQ(s.timeScale(), expectPaused ? 0 : 1) << budget;
    EXPECT_EQ(s.uiAnimation->isPlaying("Pause On"), expectPaused) << budget;
  }
  ControlsScene s;
  GameUI& ui = s.level(30);
  ui.Pause();
  s.seconds(1);
  ASSERT_EQ(s.timeScale(), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(s.engine), 0);
  // Read after the freeze, because the budget keeps running during the wait between Pause() and
  // the freeze itself.
  const int frozen = s.run->_Time;
  s.seconds(5);
  EXPECT_EQ(s.run->_Time, frozen);  // the budget stands still while paused
  ui.Continue();
  EXPECT_EQ(s.timeScale(), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(s.engine), 1);
  // The extra 0.05 s puts the check just past the second tick and well before the third, so
  // exactly 2 are taken.
  s.seconds(2.05);
  EXPECT_EQ(s.run->_Time, frozen - 2);
}

// 990.5 of 1000 leaves 9.5 units. The pause clip still plays, but the time scale stays 1 and
// frozen() stays false.
TEST(GameUI, NoFreezeInTheLastTenUnits) {
  ControlsScene s;
  GameUI& ui = s.level(30);
  s.run->Distance_current = 990.5f;  // of 1000
  ui.Pause();
  s.seconds(1.5);
  EXPECT_TRUE(s.uiAnimation->isPlaying("Pause On"));
  EXPECT_EQ(s.timeScale(), 1);
  EXPECT_FALSE(ui.frozen());
}

// The final check uses exact equality, not a float tolerance: the pitch drops to 0 during the
// freeze, so the old value has to be kept and put back unchanged.
TEST(GameUI, ContinueRestoresTheExactPitch) {
  ControlsScene s;
  GameUI& ui = s.level(30, 0.93f);
  ui.Pause();
  s.seconds(1);
  EXPECT_FLOAT_EQ(s.music->pitch(), 0);
  ui.Continue();
  s.seconds(1);
  EXPECT_EQ(s.music->pitch(), 0.93f);
}

// Continue() arrives 0.3 s in, before the freeze. The 2 s that follow would expose a delayed
// freeze that still fired.
TEST(GameUI, AContinueDuringThePausesWaitCancelsTheFreeze) {
  ControlsScene s;
  GameUI& ui = s.level(30);
  ui.Pause();
  s.seconds(0.3);
  ui.Continue();
  s.seconds(2);
  EXPECT_EQ(s.timeScale(), 1);
  EXPECT_FALSE(ui.frozen());
}

// Each control starts from a frozen level and must do three things: restore the time scale within
// the call, play its own clip, and load its scene only after a delay. A new scene per case keeps
// one load from leaking into the next.
TEST(GameUI, LeavingControlsUnfreezeAndLoadTheirScenes) {
  struct Case {
    // A pointer to member lets one loop body drive all six controls.
    void (GameUI::*control)();
    const char* clip;
    const char* scene;
  };
  for (Case c :
       {Case{&GameUI::Reset, "Pause Other", "Level1"},
        Case{&GameUI::fReset, "Finish Other", "Level1"},
        Case{&GameUI::Next, "Finish Other", "Level2"}, Case{&GameUI::Menu, "Pause Other", "Menu"},
        Case{&GameUI::fMenu, "Finish Other", "Menu"},
        Case{&GameUI::NeedReset, "Pause need reset", "Level1"}}) {
    ControlsScene s;
    GameUI& ui = s.level(30);
    ui.Pause();
    s.seconds(1);
    // Without a real freeze here, the time scale of 1 checked after the call would prove nothing.
    ASSERT_EQ(s.timeScale(), 0);
    (ui.*c.control)();
    EXPECT_EQ(s.timeScale(), 1) << c.scene;
    EXPECT_TRUE(s.uiAnimation->isPlaying(c.clip)) << c.clip;
    s.seconds(0.1);
    EXPECT_TRUE(s.scenesAfterStart().empty()) << "loads after its delay";
    s.seconds(0.5);
    // Comparing the full list also shows that the scene was loaded once and that no other was
    // loaded with it.
    EXPECT_EQ(s.scenesAfterStart(), std::vector<std::string>{c.scene});
    EXPECT_FLOAT_EQ(AudioListener::volume(s.engine), 1);
  }
}

// The second LoadScene() must not queue a second load, so "Level2" may appear only once in the
// history.
TEST(GameLoadLevel, FadesToBlackThenLoadsOnceWithTimeRestored) {
  AudioScene s;
  s.engine.createObject("Cover").addComponent<platform::UiImage>();
  GameBlackout& cover = s.engine.find("Cover")->addComponent<GameBlackout>();
  GameLoadLevel& loader = s.engine.createObject("Load").addComponent<GameLoadLevel>();
  loader.sceneName = "Level2";
  s.seconds(1);  // the cover has faded in
  // Sets up the state a paused level leaves behind: time stopped, volume 0, listener paused. The
  // fade has to advance although the time scale is 0, and all three must be back to normal after
  // the load.
  s.engine.time().setTimeScale(0);
  AudioListener::setVolume(s.engine, 0);
  AudioListener::setPause(s.engine, true);
  loader.LoadScene();
  loader.LoadScene();
  s.frame();
  EXPECT_TRUE(cover.fading());
  for (int i = 0; i < 60; ++i) s.frame();
  const auto& h = s.engine.sceneHistory();
  EXPECT_EQ(std::count(h.begin(), h.end(), "Level2"), 1);
  EXPECT_EQ(s.engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(s.engine), 1);
  EXPECT_FALSE(AudioListener::pause(s.engine));
}

// Holds one pause table, its button and a tap blocker, all shared by the PauseGame controls that
// control() makes. What one control opens, another can therefore close.
struct TableScene : RunScene {
  platform::UiImage* table = nullptr;
  platform::UiImage* button = nullptr;
  platform::SceneObject* tableAll = nullptr;
  platform::SceneObject* blocker = nullptr;

  TableScene() {
    tableAll = &engine.createObject("Table");
    table = &tableAll->addComponent<platform::UiImage>();
    // The closed state is alpha 0, fill 0 and an inactive object. The table's fill matters later,
    // since a filled table makes the opening control refuse a tap.
    table->setAlpha(0);
    table->setFillAmount(0);
    tableAll->setActive(false);
    button = &engine.createObject("Pause Button").addComponent<platform::UiImage>();
    blocker = &engine.createObject("Blocker");
    blocker->setActive(false);
  }
  // Returns a control with no role yet; the caller sets Pause, Continie or DefaultGo on it before
  // running a frame.
  PauseGame& control(const char* name) {
    PauseGame& p = engine.createObject(name).addComponent<PauseGame>();
    p.TableRT = *table;
    p.TableAll = *tableAll;
    p.PauseRT = *button;
    p.BlockerNoTap = *blocker;
    p.NameLevel = "Menu";
    return p;
  }
};

// Runs one table through its life: Open shows table and blocker at once and stops time when done,
// Close restores time at the tap but hides the objects only after its animation, and Leave loads
// "Menu" once despite two taps.
TEST(PauseGame, OpensFreezesClosesAndLeavesOnce) {
  TableScene s;
  PauseGame& open = s.control("Open");
  open.Pause = true;
  PauseGame& close = s.control("Close");
  close.Continie = true;
  PauseGame& leave = s.control("Leave");
  leave.DefaultGo = true;
  s.frame();
  open.onTapped();
  EXPECT_TRUE(s.tableAll->activeSelf());
  EXPECT_TRUE(s.blocker->activeSelf());
  open.onTapped();  // refused while opening
  s.seconds(0.5);
  // NoLoop back at 0 means the opening has ended, which makes the next refusal depend on the
  // filled table and not on a running animation.
  EXPECT_EQ(open.NoLoop, 0);
  EXPECT_EQ(s.engine.time().timeScale(), 0);
  open.onTapped();  // refused: the table is filled
  EXPECT_EQ(open.NoLoop, 0);

  close.onTapped();
  EXPECT_EQ(s.engine.time().timeScale(), 1);
  s.seconds(0.5);
  EXPECT_FALSE(s.tableAll->activeSelf());
  EXPECT_FALSE(s.blocker->activeSelf());

  leave.onTapped();
  leave.onTapped();
  s.frames(3);
  const auto& h = s.engine.sceneHistory();
  EXPECT_EQ(std::count(h.begin(), h.end(), "Menu"), 1);
}

// Runs the same setup with and without a stored "SaveFlight". Stored, the table shows, time stops
// and the camera moves to layer 2; otherwise all three keep their starting values.
TEST(StartPanel, ShowsOnlyWhenTheFlightWasSavedAndThenFreezes) {
  for (int saved : {0, 1}) {
    TableScene s;
    if (saved) s.settings().setInt("SaveFlight", 1);
    platform::SceneObject& holder = s.engine.createObject("Start");
    // Keeps the panel from starting until its table and camera are set; "SaveFlight" must be
    // stored before the holder is switched on too.
    holder.setActive(false);
    StartPanel& panel = holder.addComponent<StartPanel>();
    panel.Table = *s.tableAll;
    panel.TableRT = *s.table;
    panel.Cam = *s.camera;
    holder.setActive(true);
    s.seconds(2);
    EXPECT_EQ(s.tableAll->activeSelf(), saved == 1);
    EXPECT_EQ(s.engine.time().timeScale(), saved ? 0 : 1);
    EXPECT_EQ(s.camera->layer(), saved ? 2 : 0);
  }
}

// Checks either side of the 1 s limit: still off at 0.9 s, on by 1.1 s.
TEST(TimePause, SwitchesItsObjectOnAfterItsTime) {
  RunScene s;
  platform::SceneObject& hint = s.engine.createObject("Hint");
  hint.setActive(false);
  TimePause& t = s.engine.createObject("Timer").addComponent<TimePause>();
  t.TimeActive = 1;
  t.ObjectActive = hint;
  s.seconds(0.9);
  EXPECT_FALSE(hint.activeSelf());
  s.seconds(0.2);
  EXPECT_TRUE(hint.activeSelf());
}

TEST(UIButtonEffect, TintsWhilePressedAndKeepsAlpha) {
  RunScene s;
  platform::UiImage& image = s.engine.createObject("Button").addComponent<platform::UiImage>();
  image.color = {1, 1, 1, 0.6f};
  platform::SceneObject& holder = s.engine.createObject("Effect");
  holder.setActive(false);
  UIButtonEffect& effect = holder.addComponent<UIButtonEffect>();
  effect.targetUI = image;
  effect.targetColor = {0.5f, 0, 0, 1};
  effect.animationSpeed = 0.5f;
  // Switched on only now, when the image already has its own colour, the one the release must
  // return to.
  holder.setActive(true);
  effect.TouchDown();
  s.frames(20);
  EXPECT_FLOAT_EQ(image.color.r, 0.5f);
  EXPECT_FLOAT_EQ(image.color.g, 0);
  EXPECT_FLOAT_EQ(image.color.a, 0.6f);
  effect.TouchUp();
  s.frames(20);
  EXPECT_FLOAT_EQ(image.color.r, 1);
}

// With nothing stored, the first frame writes 1 and shows the "on" picture. One tap then changes
// three things together: the listener pauses, the stored value becomes 0 and the picture switches.
// The -1 fallback keeps a missing key from passing as 0.
TEST(DownInterface, SoundSwitchStartsOnWhenUnstoredAndTogglesThePause) {
  AudioScene s;
  platform::UiImage& picture = s.engine.createObject("Sound").addComponent<platform::UiImage>();
  platform::SceneObject& holder = s.engine.createObject("Switch");
  DownInterface& d = holder.addComponent<DownInterface>();
  d.ThisSound = true;
  d.RectSound = picture;
  d.SpriteSyes = "sprites/on.svg";
  d.SpriteSno = "sprites/off.svg";
  s.frame();
  EXPECT_EQ(s.settings().getInt("SoundActive", -1), 1);
  EXPECT_EQ(picture.sprite, "sprites/on.svg");
  d.onTapped();
  EXPECT_TRUE(AudioListener::pause(s.engine));
  EXPECT_EQ(s.settings().getInt("SoundActive", -1), 0);
  EXPECT_EQ(picture.sprite, "sprites/off.svg");
}

// 700 and 45 give 745; "Level3D" is never stored and adds nothing. The sum goes both to the text
// and to "AllDistance".
TEST(DownInterface, DistanceReadoutAddsTheListedKeys) {
  RunScene s;
  s.settings().setInt("Level1D", 700);
  s.settings().setInt("Level2D", 45);
  platform::UiText& text = s.engine.createObject("Total").addComponent<platform::UiText>();
  DownInterface& d = s.engine.createObject("Readout").addComponent<DownInterface>();
  d.ThisDistance = true;
  d.ArrayDist = {"Level1D", "Level2D", "Level3D"};
  d.ScoreArray = 5;  // more than listed: only the listed keys are read
  d.Distance = text;
  s.frame();
  EXPECT_EQ(text.text, "745");
  EXPECT_EQ(s.settings().getInt("AllDistance"), 745);
}

}  // namespace
