/*
 * Drives a level tile from press to scene switch. The owner fills it through SetupParams and the
 * Update methods; pointer events then reach TouchDown and TouchUp. An accepted tap starts two
 * things side by side, the cover's fade and the held-back load, which meet in LoadLevel. onUpdate
 * animates the dimming and the lift, and also watches for a load that fails early.
 */
#include "menu/LevelItem.h"

#include <algorithm>
#include <cmath>

#include "course/ScreenBlackoutControl.h"
#include "menu/LevelsGenerator.h"
#include "menu/scroll/StatisticsScroll.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kPressedAlpha = 0.8f;
constexpr float kAlphaStep = 0.2f;
constexpr float kLiftHeight = 21.0f;
constexpr float kLiftStep = 0.037f;

const platform::Registration<LevelItem> registration("LevelItem", [](auto& t) {
  t.state("sceneName", &LevelItem::sceneName);
  t.state("publicName", &LevelItem::publicName);
  t.operation("TouchDown", &LevelItem::TouchDown);
  t.operation("TouchUp", &LevelItem::TouchUp);
});

// Searches direct children only and stops at the first with the name. The result is empty if there
// is no such child or it lacks a T, which is why users of these references check them.
template <class T>
platform::Ref<T> childComponent(const platform::SceneObject& tile, const std::string& name) {
  for (const auto& c : tile.children()) {
    if (c->name() == name) return platform::Ref<T>(c->getComponent<T>());
  }
  return {};
}

}  // namespace

void LevelItem::onCreate() {
  if (auto* r = object().getComponent<platform::UiRect>()) rect_ = platform::Ref(*r);
  for (const auto& c : object().children()) {
    // Only graphics on direct children are collected, so UpdateLevelAlpha does not reach deeper
    // ones or one on the tile itself.
    if (auto* g = c->getComponent<platform::Graphic>()) elements.emplace_back(*g);
  }
  levelImage = childComponent<platform::UiImage>(object(), "Image");
  lockIcon = childComponent<platform::UiImage>(object(), "Lock");
  levelNameText = childComponent<platform::UiText>(object(), "Name");
  // Children "Star 1" to "Star 3" go to indices 0 to 2.
  for (int i = 0; i < 3; ++i) {
    stars[static_cast<std::size_t>(i)] =
        childComponent<platform::UiImage>(object(), "Star " + std::to_string(i + 1));
  }
  // The picture is the tap area: without it handleObject stays null, and both AddEvents and
  // AddScrollEvents do nothing.
  if (platform::UiImage* image = levelImage.get()) {
    handleObject = std::make_unique<HomeTools::Handling::HandleObject>(image->object());
  }
  if (platform::SceneObject* parent = object().parent()) {
    parentRect = platform::Ref<platform::UiRect>(parent->getComponent<platform::UiRect>());
  }
  currentAlpha = 1;
}

// Call after onCreate, which finds the name text and makes handleObject. The star sprites are only
// stored here, so UpdateStars must come later to show them. Call it before AddScrollEvents, so
// that the tile's own handlers are added first.
void LevelItem::SetupParams(const std::string& starNormal, const std::string& starEmpty,
                            const std::string& levelName, const std::string& publicName_) {
  starNormalSprite = starNormal;
  starEmptySprite = starEmpty;
  sceneName = levelName;
  publicName = publicName_;
  if (platform::UiText* text = levelNameText.get()) text->text = publicName;
  AddEvents();
}

void LevelItem::AddEvents() {
  if (!handleObject) return;
  handleObject->AddEvent(platform::PointerEventType::PointerDown, [this] { TouchDown(); });
  handleObject->AddEvent(platform::PointerEventType::PointerUp, [this] { TouchUp(); });
}

// The handlers hold the scroll by reference, so it must outlive them.
void LevelItem::AddScrollEvents(Architecture::Statistics::StatisticsScroll& scroll) {
  if (!handleObject) return;
  handleObject->AddEvent(platform::PointerEventType::PointerDown,
                         [&scroll] { scroll.TouchDown(); });
  handleObject->AddEvent(platform::PointerEventType::PointerUp, [&scroll] { scroll.TouchUp(); });
}

void LevelItem::UpdateImage(const std::string& sprite) {
  if (platform::UiImage* image = levelImage.get()) image->sprite = sprite;
}

void LevelItem::UpdateStars(int activeCount) {
  if (activeCount < 0 || activeCount > 3) return;
  for (int i = 0; i < 3; ++i) {
    if (platform::UiImage* star = stars[static_cast<std::size_t>(i)].get()) {
      // A count of 2 fills indices 0 and 1 and empties index 2.
      star->sprite = i < activeCount ? starNormalSprite : starEmptySprite;
    }
  }
}

// A locked tile shows the lock and hides its stars. availableLoad starts false, so a tile cannot
// be opened until this has been called with true.
void LevelItem::SetRoomActiveState(bool available) {
  if (platform::UiImage* lock = lockIcon.get()) lock->object().setActive(!available);
  for (auto& star : stars) {
    if (platform::UiImage* s = star.get()) s->object().setActive(available);
  }
  availableLoad = available;
}

void LevelItem::UpdateLevelAlpha(float alpha) {
  for (auto& element : elements) {
    if (platform::Graphic* g = element.get()) g->setAlpha(alpha);
  }
  currentAlpha = alpha;
}

void LevelItem::TouchDown() {
  touched = true;
  // The row's x at the press, which TouchUp compares with its x at the release to tell a tap from
  // a drag.
  if (const platform::UiRect* parent = parentRect.get())
    touchedPosition = parent->anchoredPosition.x;
}

void LevelItem::TouchUp() {
  if (!touched) return;
  touched = false;
  const platform::UiRect* parent = parentRect.get();
  // If the row went from -640 to -643 it moved 3 units, more than the tolerance, so this was a
  // drag; -641.5 would still be a tap. Without a parent rect the release counts as a tap.
  if (parent && std::abs(touchedPosition - parent->anchoredPosition.x) > kTapTolerance) return;
  ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get();
  // A visible cover means a transition is already under way, perhaps from another tile.
  if (cover && cover->Visible()) return;
  if (!availableLoad || startedLoad) return;
  if (cover) {
    cover->SetupLoadingText(true, publicName);
    cover->StartVisible(1, 1, [this] { LoadLevel(); });
  }
  if (LevelsGenerator* catalogue = LevelsGenerator::Instance.get()) {
    catalogue->PlaySoundEnterInRoom();
  }
  // Held back from the start: the level must not come alive while the cover is still fading in.
  loadProcess = engine().loadSceneAsync(sceneName, false);
  startedLoad = true;
  // Remembered before onUpdate starts lifting the tile, so loadFailed can put it back.
  if (const platform::UiRect* r = rect_.get()) restY_ = r->anchoredPosition.y;
  // Without a cover there is nothing to wait for.
  if (!cover) LoadLevel();
}

void LevelItem::LoadLevel() {
  // loadFailed drops the operation, so a callback that arrives after a failure ends here.
  if (!loadProcess) return;
  startRoutine(switchScenes(), "LoadLevel");
}

platform::Routine LevelItem::switchScenes() {
  // Undoes the hold set when the load was started; from here the level may come alive.
  loadProcess->allowSceneActivation = true;
  while (!loadProcess->isDone) co_await platform::waitFrame();
  if (loadProcess->failed || !loadProcess->scene) {
    loadFailed();
    co_return;
  }
  // The loaded level's own scene: the list of loaded scenes also holds the persistent one.
  platform::Engine& e = engine();
  // The new level is made active before the menu is unloaded, so the active scene is not the one
  // being removed. This tile belongs to the menu scene and goes with it, so nothing may follow the
  // unload.
  platform::Scene* menu = object().scene();
  e.setActiveScene(*loadProcess->scene);
  if (menu) e.unloadSceneAsync(*menu);
}

void LevelItem::loadFailed() {
  engine().log().error("Level tile '" + publicName + "': the scene '" + sceneName +
                       "' could not be loaded");
  // Dropping the operation and clearing startedLoad makes the tile ready for another tap.
  loadProcess.reset();
  startedLoad = false;
  if (platform::UiRect* r = rect_.get()) r->anchoredPosition.y = restY_;
  if (ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get()) {
    cover->SetupLoadingText(false, "");
    cover->StartVisible(0, 1);
  }
}

void LevelItem::onUpdate() {
  if (!touched && currentAlpha < 1) {
    // Each frame covers a fifth of the remaining way: a press takes the alpha from 1 to 0.96, then
    // 0.928, nearing 0.8.
    UpdateLevelAlpha(platform::lerp(currentAlpha, 1, kAlphaStep));
  } else if (touched && currentAlpha > kPressedAlpha) {
    UpdateLevelAlpha(platform::lerp(currentAlpha, kPressedAlpha, kAlphaStep));
  }
  if (startedLoad && loadProcess && loadProcess->isDone && loadProcess->failed) {
    // Failed before the cover was opaque: the pending LoadLevel callback is replaced.
    loadFailed();
    return;
  }
  if (startedLoad) {
    // The lift slows as it rises: from 0 it goes to 0.777, then about 1.525, towards 21. A tile
    // already at or above that height is not moved.
    if (platform::UiRect* r = rect_.get(); r && r->anchoredPosition.y < kLiftHeight) {
      r->anchoredPosition.y = platform::lerp(r->anchoredPosition.y, kLiftHeight, kLiftStep);
    }
  }
}
