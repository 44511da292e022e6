/*
 * Shows the run's result and adds a music fade to the inherited panel. SetupInfo fills the label
 * and stars; once disableMusic is set, each update lowers the music before the base class handles
 * the panel itself.
 */
#include "course/FinishPanel.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<FinishPanel> registration("FinishPanel", [](auto& t) {
  describeLevelPanelFields(t);
  t.field("distance", &FinishPanel::distance);
  t.field("stars", &FinishPanel::stars);
  t.field("starsEnable", &FinishPanel::starsEnable);
  t.field("starsDisable", &FinishPanel::starsDisable);
  t.state("disableMusic", &FinishPanel::disableMusic);
  t.operation("CloseForReload", &FinishPanel::CloseForReload);
  t.operation("StartDisableMusic", &FinishPanel::StartDisableMusic);
  t.operation("DisableMusic", &FinishPanel::DisableMusic);
});
}  // namespace

std::string FinishPanel::metersText(int meters) {
  return std::to_string(meters) + "m";
}

void FinishPanel::SetupInfo(int meters, int starsCount) {
  if (distance) distance->text = metersText(meters);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // A count of 2 with three slots gives lit, lit, unlit; a count above the number of slots
    // lights them all.
    if (stars[i]) stars[i]->sprite = static_cast<int>(i) < starsCount ? starsEnable : starsDisable;
  }
}

void FinishPanel::DisableMusic() {
  platform::AudioSource* m = music.get();
  if (!disableMusic || !m || !(m->volume() > 0)) return;
  // Each frame takes off 0.5 percent: 1, 0.995, 0.990. Pitch gets the same number, so it takes on
  // the volume's value from the first frame.
  const float v = m->volume() + (0 - m->volume()) * 0.005f;
  m->setVolume(v);
  m->setPitch(v);
}

void FinishPanel::onUpdate() {
  DisableMusic();
  LevelPanel::onUpdate();
}

void FinishPanel::CloseForReload() {
  if (audio) audio->play();
  reloadCloseEnabled = true;
  // Taps are released before the fade to 0 begins, not after it.
  setHandlersCatchTaps(false);
  startFade(0);
}
