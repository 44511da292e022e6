/*
 * Does two separate jobs in one component. The ThisBase one reads the stored progress at start and
 * then paints one level picture per update. A tap reads the progress afresh and sets TimeDown_,
 * after which the fixed update fades the cover and the music until load() leaves the scene.
 */
#include "course/BaseOpen.h"

#include "course/SceneExit.h"
#include "names/SaveKeys.h"
#include "platform/audio/AudioClipResources.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<BaseOpen> registration("BaseOpen", [](auto& t) {
  t.field("ThisBase", &BaseOpen::ThisBase);
  t.field("Levels", &BaseOpen::Levels);
  t.field("OpenLevels", &BaseOpen::OpenLevels);
  t.field("BlokLevels", &BaseOpen::BlokLevels);
  t.field("LevelsList", &BaseOpen::LevelsList);
  t.field("LevelsListName", &BaseOpen::LevelsListName);
  t.field("MusicPlay", &BaseOpen::MusicPlay);
  t.field("Fon2", &BaseOpen::Fon2);
  t.field("Fon2GO", &BaseOpen::Fon2GO);
  t.field("Loading", &BaseOpen::Loading);
  t.field("Sound", &BaseOpen::Sound);
});
}  // namespace

void BaseOpen::onStart() {
  if (!ThisBase) return;
  platform::Settings& s = engine().settings();
  if (s.hasKey(names::key::AssembleL)) {
    AssembleL_ = s.getInt(names::key::AssembleL, 0);
  } else {
    // Stores the default 0 on the first run, so the key exists from then on.
    s.setInt(names::key::AssembleL, AssembleL_);
  }
  SyclesOpen_ = true;
}

void BaseOpen::onUpdate() {
  if (!SyclesOpen_) return;
  const int i = SyclesNaw_;
  if (i >= static_cast<int>(Levels.size())) {
    SyclesOpen_ = false;
    return;
  }
  // A stored 2 shows levels 0, 1 and 2 as open and those from 3 on as locked.
  const std::vector<std::string>& pictures = AssembleL_ >= i ? OpenLevels : BlokLevels;
  if (platform::UiImage* image = Levels[i].get(); image && i < static_cast<int>(pictures.size()))
    image->sprite = pictures[i];
  SyclesNaw_ = i + 1;
}

void BaseOpen::onTapped() {
  AssembleL_ = engine().settings().getInt(names::key::AssembleL, 0);
  // TimeDown_ turns away further taps while the fade runs, so the sound is not started again.
  if (AssembleL_ < LevelsList || TimeDown_) return;
  TimeDown_ = true;
  if (Loading) Loading->setActive(true);
  if (Fon2GO) Fon2GO->setActive(true);
  if (auto* source = object().getComponent<platform::AudioSource>(); source && Sound)
    source->playOneShot(Sound);
}

void BaseOpen::onFixedUpdate() {
  if (!TimeDown_) return;
  platform::UiImage* cover = Fon2.get();
  // From clear, 0.02 a step takes about 50 physics steps; without a cover the level loads on the
  // next step.
  if (cover && cover->alpha() < 1) {
    if (platform::AudioSource* music = MusicPlay.get()) music->setVolume(music->volume() - 0.02f);
    cover->setAlpha(cover->alpha() + 0.02f);
    return;
  }
  TimeDown_ = false;
  load();
}

void BaseOpen::load() {
  // TimeDown_ is already clear here, so loaded_ is what stops a later tap from loading twice.
  if (loaded_) return;
  loaded_ = true;
  const std::string who = "BaseOpen on " + object().name();
  if (LevelsList < 0 || LevelsList >= static_cast<int>(LevelsListName.size())) {
    engine().log().warning(who + ": no scene name for level " + std::to_string(LevelsList));
    return;
  }
  leaveSceneFor(engine(), LevelsListName[LevelsList], who);
}
