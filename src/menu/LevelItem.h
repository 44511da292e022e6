#pragma once
// One level tile of the menu's paged scroll: the level's picture (also the tap area), name, three
// stars and a lock. A press dims it; a release without dragging on an open level fades the menu's
// cover to black with the level's name, plays the entry sound and loads the level next to the
// menu with activation held back. Once the cover is opaque the level is activated, made the
// active scene and the menu scene is unloaded. A level that cannot be loaded is logged and the
// cover lifts again.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneOperation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "toolkit/input/HandleObject.h"

namespace Architecture::Statistics {
class StatisticsScroll;
}

class LevelItem : public platform::Behaviour {
 public:
  // A release is a tap when the row moved at most this far (canvas units) while pressed.
  static constexpr float kTapTolerance = 2.0f;

  std::string sceneName;
  std::string publicName;

  void SetupParams(const std::string& starNormal, const std::string& starEmpty,
                   const std::string& levelName, const std::string& publicName);
  void AddEvents();
  // A press on the picture also drives the scroll (after the tile's own handler).
  void AddScrollEvents(Architecture::Statistics::StatisticsScroll& scroll);
  void UpdateImage(const std::string& sprite);
  // 0..3 filled stars; any other count leaves the stars as they are.
  void UpdateStars(int activeCount);
  void SetRoomActiveState(bool available);
  void UpdateLevelAlpha(float alpha);

  void TouchDown();
  void TouchUp();
  // Called by the cover once it is opaque.
  void LoadLevel();

  platform::UiRect* Rect() const { return rect_.get(); }
  platform::UiImage* LevelImage() const { return levelImage.get(); }
  platform::UiImage* LockIcon() const { return lockIcon.get(); }
  platform::UiImage* Star(int i) const { return stars[static_cast<std::size_t>(i)].get(); }
  platform::UiText* LevelNameText() const { return levelNameText.get(); }
  float CurrentAlpha() const { return currentAlpha; }
  bool AvailableLoad() const { return availableLoad; }
  bool StartedLoad() const { return startedLoad; }
  const std::shared_ptr<platform::SceneOperation>& LoadProcess() const { return loadProcess; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  platform::Routine switchScenes();
  // The level did not load: say so and show the menu again.
  void loadFailed();

  platform::Ref<platform::UiRect> rect_;
  std::vector<platform::Ref<platform::Graphic>> elements;
  platform::Ref<platform::UiImage> levelImage;
  std::array<platform::Ref<platform::UiImage>, 3> stars;
  platform::Ref<platform::UiImage> lockIcon;
  platform::Ref<platform::UiText> levelNameText;
  std::string starNormalSprite, starEmptySprite;
  std::unique_ptr<HomeTools::Handling::HandleObject> handleObject;
  bool touched = false;
  float touchedPosition = 0;
  platform::Ref<platform::UiRect> parentRect;
  float currentAlpha = 1;
  std::shared_ptr<platform::SceneOperation> loadProcess;
  bool availableLoad = false;
  bool startedLoad = false;
  float restY_ = 0;  // the tile's place before it lifted
};
