/*
 * Builds the menu once in onStart and afterwards reacts to operations bound in the scene. The
 * start order matters: the start is counted, the saves are wiped if asked, and only then are rooms
 * and sound set up from what the settings hold. Those settings are the shared state: a room's rate
 * record opens the next room, the two modes exchange distance totals through S1 and S1X, and the
 * Rated keys steer the reminder. The sound and mode buttons run as routines because their effects
 * are spread over time.
 */
#include "menu/UIofMenu.h"

#include <string>

#include "course/SceneExit.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<UIofMenu> registration("UIofMenu", [](auto& t) {
  t.field("Stars_1", &UIofMenu::Stars_1);
  t.field("Stars_2", &UIofMenu::Stars_2);
  t.field("Stars_3", &UIofMenu::Stars_3);
  t.field("Levels", &UIofMenu::Levels);
  t.field("NameOfModeN", &UIofMenu::NameOfModeN);
  t.field("SoundOn", &UIofMenu::SoundOn);
  t.field("SoundOff", &UIofMenu::SoundOff);
  t.field("P1", &UIofMenu::P1);
  t.field("P2", &UIofMenu::P2);
  t.field("SoundAnimController", &UIofMenu::SoundAnimController);
  t.field("soundAccess", &UIofMenu::soundAccess);
  t.field("DistanceText", &UIofMenu::DistanceText);
  t.field("ResetOfSaves", &UIofMenu::ResetOfSaves);
  t.field("RateImage", &UIofMenu::RateImage);
  t.field("ImageMove", &UIofMenu::ImageMove);
  t.state("buttonOfLevel", &UIofMenu::buttonOfLevel);
  t.operation("SoundButton", &UIofMenu::SoundButton);
  t.operation("RateGame", &UIofMenu::RateGame);
  t.operation("RateLater", &UIofMenu::RateLater);
  t.operation("ChangeModeButton", &UIofMenu::ChangeModeButton);
  t.operation("ExitButton", &UIofMenu::ExitButton);
  t.operation("Social", &UIofMenu::Social);
  t.operation("SocialVelmora", &UIofMenu::SocialVelmora);
  t.operation("SocialYoutube", &UIofMenu::SocialYoutube);
  t.operation("SocialInstagram", &UIofMenu::SocialInstagram);
});

const platform::Color kLockedRoom{1, 1, 1, 0.17f};
const platform::Color kLockedGlow{1, 1, 1, 0.37f};

std::string key(const std::string& scene, std::string_view suffix) {
  return scene + std::string(suffix);
}

// A null picture means no stars: the renderer is switched off and keeps its old sprite.
void showStars(platform::SpriteRenderer* stars, const platform::PicturePath* picture) {
  if (!stars) return;
  stars->setEnabled(picture != nullptr);
  if (picture) stars->sprite = *picture;
}
}  // namespace

void UIofMenu::onStart() {
  countStart();
  // Wiping before showRooms makes the rooms appear as on a fresh save. It also removes the start
  // that countStart has just recorded, so the next start counts as 1 again.
  if (ResetOfSaves) {
    ResetOfSaves = false;
    engine().settings().deleteAll();
  }
  const int total = showRooms();
  if (DistanceText) DistanceText->text = std::to_string(total) + " meters";
  // The button's animation sits on the parent of P1; without it SoundSwitch still toggles the
  // sound but plays no clip.
  if (platform::UiImage* half = P1.get(); half && half->object().parent()) {
    SoundParent = half->object().parent()->getComponent<platform::Animation>();
  }
  applySound();
}

void UIofMenu::countStart() {
  platform::Settings& s = engine().settings();
  if (!s.hasKey(names::key::RatedCount)) {
    s.setInt(names::key::RatedCount, 1);
    return;
  }
  s.setInt(names::key::RatedCount, s.getInt(names::key::RatedCount) + 1);
  // The first start stores 1, so the reminder first appears on the fourth and then on each later
  // start until a Rated key exists. Only the key's presence counts, not its value.
  if (!s.hasKey(names::key::Rated) && s.getInt(names::key::RatedCount) >= 4) {
    if (RateImage) RateImage->setActive(true);
    if (ImageMove) ImageMove->raycastTarget = false;
  }
}

// The limits themselves fall to the lower picture: 0.8f gives Stars_2 and 0.4f gives Stars_1. The
// reference points at a member, so it must not outlive this component.
const platform::PicturePath& UIofMenu::starsFor(float rate) const {
  return rate > 0.8f ? Stars_3 : rate > 0.4f ? Stars_2 : Stars_1;
}

// Shows each room open or locked with its stars; returns the distance flown over the open rooms
// of this mode plus the other mode's stored total.
int UIofMenu::showRooms() {
  platform::Settings& s = engine().settings();
  int total = 0;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    Rooms* room = Levels[i].get();
    if (!room) continue;
    platform::SpriteRenderer* image = room->LevelImage.get();
    if (image && image->object().parent()) image->object().parent()->setActive(true);
    const std::string rateKey = key(room->SceneName, names::key::RoomRateSuffix);
    // The first room is never locked. A later one is locked when the entry before it is an empty
    // reference or has no rate record, so an empty slot in Levels also locks the room after it.
    if (i > 0) {
      Rooms* before = Levels[i - 1].get();
      const bool passed = before && s.hasKey(key(before->SceneName, names::key::RoomRateSuffix));
      if (!passed) {
        if (image) {
          image->color = kLockedRoom;
          // Without its collider the locked picture no longer takes physics hits.
          if (auto* box = image->object().getComponent<platform::BoxCollider>())
            box->setEnabled(false);
        }
        if (platform::SpriteRenderer* glow = room->GlowImage.get()) glow->color = kLockedGlow;
        showStars(room->StarsOnLevel.get(), nullptr);
        // Skips the distance sum too: a locked room adds nothing to the total, even if a distance
        // is stored for it.
        continue;
      }
    }
    total += s.getInt(key(room->SceneName, names::key::RoomDistanceSuffix), 0);
    if (s.hasKey(rateKey)) {
      // An open room after the first that has no record yet matches neither branch and keeps the
      // stars set in the scene.
      showStars(room->StarsOnLevel.get(), &starsFor(s.getFloat(rateKey, 0)));
    } else if (i == 0) {
      showStars(room->StarsOnLevel.get(), nullptr);
    }
  }

  const Rooms* first = Levels.empty() ? nullptr : Levels.front().get();
  const std::string firstScene = first ? first->SceneName : std::string();
  // The first room's scene name tells which mode this menu belongs to. This mode's sum is stored
  // before the other's is added, so the stored totals never include each other: 300 here and 200
  // in S1X store 300 in S1 and return 500. With any other first scene nothing is stored and only
  // this menu's sum is returned.
  if (firstScene == names::scene::room(0, false)) {
    s.setInt(names::key::S1, total);
    total += s.getInt(names::key::S1X, 0);
  } else if (firstScene == names::scene::room(0, true)) {
    s.setInt(names::key::S1X, total);
    total += s.getInt(names::key::S1, 0);
  }
  return total;
}

void UIofMenu::applySound() {
  platform::Settings& s = engine().settings();
  if (!s.hasKey(names::key::Sound)) s.setInt(names::key::Sound, names::key::SoundDefault);
  const bool on = s.getInt(names::key::Sound, names::key::SoundDefault) == 1;
  // P1 carries the face of the current state and P2 the opposite one, so with sound off P1 shows
  // SoundOff and P2 shows SoundOn.
  platform::UiImage* onFace = on ? P1.get() : P2.get();
  platform::UiImage* offFace = on ? P2.get() : P1.get();
  if (onFace) onFace->sprite = SoundOn;
  if (offFace) offFace->sprite = SoundOff;
  platform::AudioListener::setPause(engine(), !on);
}

void UIofMenu::SoundButton() {
  if (!soundAccess) return;
  // Closed before the routine starts and reopened at its end, so presses during the half-second
  // wait are ignored and the clips cannot pile up.
  soundAccess = false;
  startRoutine(SoundSwitch(), "SoundSwitch");
}

platform::Routine UIofMenu::SoundSwitch() {
  // The new state comes from the listener, not from the stored value: if it is paused now, 1 is
  // stored and the pause is lifted. The sprites are not reassigned; the two clips take turns
  // instead, starting with the one SoundAnimController selects.
  const bool pausedNow = platform::AudioListener::pause(engine());
  engine().settings().setInt(names::key::Sound, pausedNow ? 1 : 0);
  platform::AudioListener::setPause(engine(), !pausedNow);
  if (platform::Animation* player = SoundParent.get())
    player->crossFadeQueued(SoundAnimController ? "SoundAnimIn" : "SoundAnimOut");
  SoundAnimController = !SoundAnimController;
  co_await platform::waitSeconds(0.5);
  soundAccess = true;
}

void UIofMenu::openLink(const std::string& url) {
  if (auto* services = engine().module<platform::Services>()) services->urlOpener().open(url);
}

void UIofMenu::hideReminder() {
  // Undoes both changes countStart made when it showed the reminder, so the two must be kept in
  // step.
  if (RateImage) RateImage->setActive(false);
  if (ImageMove) ImageMove->raycastTarget = true;
}

void UIofMenu::RateGame(std::string LinkToSite) {
  openLink(LinkToSite);
  // Recorded whether or not the link could be opened, and from then on countStart no longer shows
  // the reminder.
  engine().settings().setInt(names::key::Rated, 1);
  hideReminder();
}

void UIofMenu::RateLater() {
  // Postpones the reminder: counting up from -10, it takes 14 more menu starts to reach 4 again.
  engine().settings().setInt(names::key::RatedCount, -10);
  hideReminder();
}

void UIofMenu::ChangeModeButton() {
  startRoutine(ChangeMode(), "ChangeMode");
}

platform::Routine UIofMenu::ChangeMode() {
  if (auto* player = object().getComponent<platform::Animation>()) player->play("LoadScreen");
  if (auto* source = object().getComponent<platform::AudioSource>()) source->play();
  // Leaves a second for the loading animation and the sound before the scene is replaced.
  co_await platform::waitSeconds(1);
  leaveSceneFor(engine(), NameOfModeN, "UIofMenu on " + object().name());
}

void UIofMenu::ExitButton() {
  engine().quit();
}

void UIofMenu::Social() {
  if (auto* player = object().getComponent<platform::Animation>()) player->play("UI Social");
}

void UIofMenu::SocialVelmora(std::string LinkToSite) {
  openLink(LinkToSite);
}
void UIofMenu::SocialYoutube(std::string LinkToSite) {
  openLink(LinkToSite);
}
void UIofMenu::SocialInstagram(std::string LinkToSite) {
  openLink(LinkToSite);
}
