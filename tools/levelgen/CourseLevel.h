#pragma once
// How a time-budget course is put together, shared by the campaign levels and the rooms: the
// scene's objects in their order, the module list the seams stream and the finish gate.

#include <functional>
#include <string>

#include "Hud.h"
#include "Json.h"

namespace levelgen {

// A time-budget scene's parts, in the order the scene holds them (after the level holders).
struct CourseScene {
  std::string comment;
  Json environment, rig, modules;
  // A catalogue level marks itself as the last one played (the menu opens on its page); a room
  // of the room menu leaves this empty.
  std::string lastPlayed;
  HudSetup hud;
};
Json courseScene(const CourseScene& parts);

// How a course streams: rooms `roomLength` long from kFirstRoomZ, one module each ("Module 1"..,
// ids "module1"..), the first kLiveRooms switched on, a seam kSeamDepth into each room destroying
// the module behind and switching the next one on; a recentring trigger at `recentreZ` in room
// `recentreRoom` moves the course, the camera and the shards back by `recentreDistance`.
inline constexpr float kFirstRoomZ = -10;
inline constexpr int kLiveRooms = 2;
inline constexpr float kSeamDepth = 30;
struct Streaming {
  int rooms = 0;
  float roomLength = 0;
  int recentreRoom = 0;
  float recentreZ = 0;
  int recentreDistance = 0;
};
// The modules under "Modules"; `fill` builds module i (a room, its furniture, its triggers).
Json streamedModules(const Streaming& s, const std::function<void(Json& module, int index)>& fill);
// Moves what the placer holds into `module` and empties the placer.
void movePlaced(Json& placed, Json& module);

// The finish gate at z: two glowing posts and a bar over the flight (and a line on the floor if
// `lineWidth` > 0), with the end wall `wallDepth` beyond it.
struct GateSetup {
  float z = 0, height = 8, halfWidth = 7;
  float postX = 4.8f, barWidth = 9.85f, lineWidth = 9.6f, lineY = 0.03f;
  glm::vec3 glow{1, 0.9f, 0.4f};
  float wallDepth = 58;
  Json wallColour;
};
Json finishGate(const GateSetup& g);

}  // namespace levelgen
