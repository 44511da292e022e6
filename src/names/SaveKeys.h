#pragma once
// The fixed keys of the settings store, with the value assumed when one is missing (where it is
// not 0). The spelling is what stored files hold: never change it. Per-level keys (a level's
// distance and star keys, the switches' keys, ...) are scene data and live in the components
// that own them; composed keys are a room's scene name followed by one of the suffixes below.

#include <string>
#include <string_view>

namespace names::key {

inline constexpr std::string_view AssembleL = "AssembleL";  // highest opened level index
inline constexpr std::string_view LastPlayedRoom = "LastPlayedRoom";
inline constexpr std::string_view GraphicsSave = "GraphicsSave";
// The menu's sound and music switches (1 on, 0 off); the levels' audio-source activators follow
// the same keys (a key never written reads as off there, as on in the switches).
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view SoundActive = "SoundActive";
inline constexpr std::string_view RatedCount = "ratedCount";
// Held in the toolkit's stored file (HPrefs), not in the settings store.
inline constexpr std::string_view Rated = "rated";
inline constexpr std::string_view S1 = "s1";
inline constexpr std::string_view S1X = "s1X";
inline constexpr std::string_view SaveFlight = "SaveFlight";
inline constexpr std::string_view LastLevels = "LastLevels";
inline constexpr std::string_view AllDistance = "AllDistance";
inline constexpr std::string_view AdsCount = "AdsCount";
inline constexpr std::string_view AdsCountStandart = "AdsCountStandart";

// Settings the platform build may set (strings): the game's store page, opened by the rating
// prompts, and the interstitial ad unit.
inline constexpr std::string_view StorePageUrl = "StorePageUrl";
inline constexpr std::string_view StorePageUrlDefault =
    "https://play.google.com/store/apps/details?id=com.shardline.game";
inline constexpr std::string_view InterstitialAdUnitId = "InterstitialAdUnitId";
inline constexpr std::string_view InterstitialAdUnitIdDefault = "shardline-interstitial";

// Suffixes of the keys composed from a room's scene name.
inline constexpr std::string_view RoomDistanceSuffix = "D";
inline constexpr std::string_view RoomRateSuffix = "Rate";

// Values assumed when a key is missing (where it is not 0).
inline constexpr int GraphicsSaveDefault = 2;
inline constexpr int SoundDefault = 1;
inline constexpr int SoundActiveDefault = 1;
inline constexpr int AdsCountDefault = 1;
inline constexpr int AdsCountStandartDefault = 1;

// The records of catalogue level i (0-based): its best distance and its stars.
inline std::string levelDistance(int i) {
  return "Level" + std::to_string(i + 1) + "D";
}
inline std::string levelStars(int i) {
  return "Level" + std::to_string(i + 1) + "Stars";
}

}  // namespace names::key
