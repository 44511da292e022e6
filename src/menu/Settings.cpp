/*
 * Drives two independent button roles from one press handler, each with its own state number. A
 * press on the panel button plays the slide clips and starts a routine that releases the lock when
 * the slide time is over. A press on the quality button only sets MiniBat; onUpdate then fades the
 * face out, switches the level and fades it in again. Creation restores the stored quality level
 * before any press.
 */
#include "menu/Settings.h"

#include "names/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"

namespace {

// Alpha change per frame, so a full fade takes about ten frames.
constexpr float kFaceStep = 0.1f;

const platform::Registration<Settings> registration("Settings", [](auto& t) {
  t.field("ThisRuleSetting", &Settings::ThisRuleSetting);
  t.field("BarsArray", &Settings::BarsArray);
  t.field("SettAnim", &Settings::SettAnim);
  t.field("BarAnim", &Settings::BarAnim);
  t.field("ThisSettingGraphics", &Settings::ThisSettingGraphics);
  t.field("SpriteArray", &Settings::SpriteArray);
  t.field("Face", &Settings::Face);
  t.state("NonTapTap", &Settings::NonTapTap);
  t.state("GraphicsSave", &Settings::GraphicsSave);
  t.state("MiniBat", &Settings::MiniBat);
  t.operation("OnDown", &Settings::OnDown);
  t.operation("QualitySett", &Settings::QualitySett);
});

bool validLevel(int level) {
  return level >= 1 && level <= 3;
}

}  // namespace

void Settings::onCreate() {
  if (!ThisSettingGraphics) return;
  platform::Settings& store = engine().settings();
  if (store.hasKey(names::key::GraphicsSave)) {
    GraphicsSave = store.getInt(names::key::GraphicsSave, names::key::GraphicsSaveDefault);
    QualitySett();
  } else {
    // The quality level and the face stay as the project and the scene set them.
    GraphicsSave = names::key::GraphicsSaveDefault;
    // Stores the default without applying it; from the next creation on the key exists and the
    // stored level is applied.
    store.setInt(names::key::GraphicsSave, GraphicsSave);
  }
}

void Settings::QualitySett() {
  // A level outside 1 to 3 leaves quality and face as they are, and OnDown ignores presses for it
  // too.
  if (!validLevel(GraphicsSave)) return;
  // Headless runs without a renderer have no quality to set.
  if (auto* renderer = engine().module<platform::Renderer>()) renderer->setQuality(GraphicsSave);
  // Levels count from 1 and sprites from 0: level 3 shows SpriteArray[2].
  const auto face = static_cast<std::size_t>(GraphicsSave - 1);
  if (auto* image = object().getComponent<platform::UiImage>();
      image && face < SpriteArray.size()) {
    image->sprite = SpriteArray[face];
  }
}

void Settings::switchTo(int level) {
  GraphicsSave = level;
  QualitySett();
  engine().settings().setInt(names::key::GraphicsSave, level);
}

void Settings::OnDown() {
  if (ThisRuleSetting) {
    // Only the two resting states, 1 and -1, react to a press. The moving states 2 and -2 match
    // neither branch, which locks the button until resetLock runs.
    if (NonTapTap == 1) {
      NonTapTap = 2;
      playOn(&object(), 0, SettAnim);
      // The bars play opposite clips: opening uses clip 0 on the first and 1 on the second, and
      // closing swaps them.
      playOn(BarsArray.size() > 0 ? BarsArray[0].get() : nullptr, 0, BarAnim);
      playOn(BarsArray.size() > 1 ? BarsArray[1].get() : nullptr, 1, BarAnim);
      startRoutine(resetLock(), "ResetLock");
    } else if (NonTapTap == -1) {
      NonTapTap = -2;
      playOn(&object(), 1, SettAnim);
      playOn(BarsArray.size() > 0 ? BarsArray[0].get() : nullptr, 1, BarAnim);
      playOn(BarsArray.size() > 1 ? BarsArray[1].get() : nullptr, 0, BarAnim);
      startRoutine(resetLock(), "ResetLock");
    }
  }
  // A press during a fade is dropped because MiniBat is not 0. At level 2 it becomes 2, which
  // leads to level 3 through 22.
  if (ThisSettingGraphics && MiniBat == 0 && validLevel(GraphicsSave)) MiniBat = GraphicsSave;
}

void Settings::playOn(platform::SceneObject* target, std::size_t clip,
                      const std::vector<std::string>& clips) {
  // A missing target or clip is skipped, so the other parts of the slide still play.
  if (!target || clip >= clips.size()) return;
  if (auto* player = target->getComponent<platform::Animation>()) player->play(clips[clip]);
}

// Falls back to 0 when the bar, its player or the clip is missing, so the lock is still released.
float Settings::lockSeconds() const {
  if (BarAnim.empty() || BarsArray.empty()) return 0;
  const platform::SceneObject* bar = BarsArray[0].get();
  const auto* player = bar ? bar->getComponent<platform::Animation>() : nullptr;
  const platform::AnimationClip* clip = player ? player->getClip(BarAnim[0]) : nullptr;
  return clip ? clip->length() : 0;
}

platform::Routine Settings::resetLock() {
  co_await platform::waitSeconds(lockSeconds());
  // Opening (2) ends as open (-1), and closing (-2) ends as closed (1).
  NonTapTap = NonTapTap == 2 ? -1 : 1;
}

bool Settings::fadeFace(float step) {
  platform::UiImage* face = Face.get();
  // Without a face both fades count as finished, so the level still switches, within a single
  // frame.
  if (!face) return true;
  const float a = face->alpha();
  // The end is reported by the call that finds the alpha already there, not by the one that makes
  // the last step.
  if (step < 0 ? a > 0 : a < 1) {
    face->setAlpha(a + step);
    return false;
  }
  return true;
}

void Settings::onUpdate() {
  if (!ThisSettingGraphics) return;
  // The phases are examined in the order 1, 11, 2, 22, 3, 33 against what the earlier ones left,
  // so one that ends hands over to the next within the same frame.
  struct Phase {
    int fadeOut, next, fadeIn;
  };
  // Each row is the level fading out, the level that follows and the fade-in state; the last row
  // wraps from 3 to 1.
  constexpr Phase kPhases[] = {{1, 2, 11}, {2, 3, 22}, {3, 1, 33}};
  for (const Phase& p : kPhases) {
    if (MiniBat == p.fadeOut && fadeFace(-kFaceStep)) {
      // Switched while the face is fully faded out, so the change of sprite is not seen.
      switchTo(p.next);
      MiniBat = p.fadeIn;
    }
    if (MiniBat == p.fadeIn && fadeFace(kFaceStep)) {
      MiniBat = 0;
      return;
    }
  }
}
