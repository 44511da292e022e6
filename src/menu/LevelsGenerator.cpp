/*
 * Publishes the menu's level lists to the component registry and makes the live catalogue
 * reachable through a static reference. On creation it sets that reference, attaches the level
 * scroll and fixes the frame rate. The count of usable levels is worked out from the lists on each
 * call, so it follows later changes to them.
 */
#include "menu/LevelsGenerator.h"

#include <algorithm>

#include "menu/scroll/LevelsScroll.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

constexpr int kTargetFrameRate = 60;

const platform::Registration<LevelsGenerator> registration("LevelsGenerator", [](auto& t) {
  t.field("resourcesTemplatePath", &LevelsGenerator::resourcesTemplatePath);
  t.field("sceneNames", &LevelsGenerator::sceneNames);
  t.field("publicNames", &LevelsGenerator::publicNames);
  t.field("levelImages", &LevelsGenerator::levelImages);
  t.field("starsKeys", &LevelsGenerator::starsKeys);
  t.field("activeStar", &LevelsGenerator::activeStar);
  t.field("passiveStar", &LevelsGenerator::passiveStar);
  t.operation("PlaySoundEnterInRoom", &LevelsGenerator::PlaySoundEnterInRoom);
});

}  // namespace

void LevelsGenerator::onCreate() {
  // Set before the scroll is attached, so that code run by the attachment already finds this
  // catalogue.
  Instance = platform::Ref<LevelsGenerator>(*this);
  object().addComponent<Updated::Scripts::Menu::ScrollComponents::LevelsScroll>();
  engine().time().setTargetFrameRate(kTargetFrameRate);
}

int LevelsGenerator::LevelCount() const {
  const std::size_t pictures = levelImages.size();
  std::size_t count = pictures;
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"sceneNames", &sceneNames}, {"publicNames", &publicNames}, {"starsKeys", &starsKeys}};
  for (const auto& [name, list] : lists) {
    // Each list is compared with the picture count, not the running minimum, so every short list
    // gets its own log line. With 10 pictures, 8 scene names and 9 public names, two lines are
    // logged and the result is 8.
    if (list->size() >= pictures) continue;
    engine().log().error("LevelsGenerator on '" + object().name() + "': " + name + " has " +
                         std::to_string(list->size()) + " entries for " + std::to_string(pictures) +
                         " level pictures; the levels past it are " + "left out");
    count = std::min(count, list->size());
  }
  return static_cast<int>(count);
}

void LevelsGenerator::PlaySoundEnterInRoom() {
  if (auto* source = object().getComponent<platform::AudioSource>()) source->play();
}
