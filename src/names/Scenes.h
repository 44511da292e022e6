#pragma once
// Scene names the game's code and the level builder use.

#include <string>
#include <string_view>

namespace names::scene {

inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
inline constexpr std::string_view Level4 = "Level4";
// The campaign's time-budget levels.
inline constexpr std::string_view Level5 = "Level5";
inline constexpr std::string_view Level6 = "Level6";
inline constexpr std::string_view Level7 = "Level7";
inline constexpr std::string_view Level8 = "Level8";
inline constexpr std::string_view Level9 = "Level9";
inline constexpr std::string_view Level11 = "Level11";
inline constexpr std::string_view Level12 = "Level12";
inline constexpr std::string_view Level13 = "Level13";
inline constexpr std::string_view Level15 = "Level15";
inline constexpr std::string_view Level16 = "Level16";
// The campaign's later reserve levels.
inline constexpr std::string_view Level10 = "Level10";
inline constexpr std::string_view Level14 = "Level14";
inline constexpr std::string_view Level17 = "Level17";
inline constexpr std::string_view Level18 = "Level18";
inline constexpr std::string_view Demo = "Demo";
inline constexpr std::string_view Rooms = "Rooms";
inline constexpr std::string_view RoomsX = "RoomsX";
inline constexpr std::string_view Carousel = "Carousel";

// The scene of catalogue level i (0-based).
inline std::string level(int i) {
  return "Level" + std::to_string(i + 1);
}

// The rooms of the two room menus: "Room1".."RoomN" in "Rooms", "Room1X".. in "RoomsX" (room i
// from 0).
inline constexpr std::string_view RoomPrefix = "Room";
inline constexpr std::string_view RoomXSuffix = "X";
inline std::string room(int i, bool xMode) {
  return std::string(RoomPrefix) + std::to_string(i + 1) + (xMode ? std::string(RoomXSuffix) : "");
}

}  // namespace names::scene
