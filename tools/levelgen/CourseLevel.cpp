/*
 * Puts a course's scene together from parts the caller has built, and makes the pieces around
 * them: the chain of room modules and the finish gate. A callback fills each room, and movePlaced
 * can hand a placer's objects over to one.
 */
#include "CourseLevel.h"

#include <cstddef>
#include <string>

#include "CourseKit.h"
#include "CourseParts.h"
#include "MenuCatalogue.h"

namespace levelgen {

Json courseScene(const CourseScene& parts) {
  Json scene = Json::object();
  scene["comment"] = parts.comment;
  Json objects = levelHolders();
  objects.push_back(parts.environment);
  objects.push_back(soundBank());
  objects.push_back(parts.rig);
  objects.push_back(object("Pyramides"));
  if (!parts.lastPlayed.empty()) objects.push_back(lastPlayedGame(parts.lastPlayed));
  objects.push_back(blastPool());
  objects.push_back(parts.modules);
  objects.push_back(makeHud(parts.hud));
  scene["objects"] = objects;
  return scene;
}

Json streamedModules(const Streaming& s, const std::function<void(Json& module, int index)>& fill) {
  Json root = object("Modules");
  for (int i = 0; i < s.rooms; ++i) {
    Json m = object("Module " + std::to_string(i + 1), "module" + std::to_string(i + 1));
    // Rooms from index kLiveRooms on start switched off.
    if (i >= kLiveRooms) m["active"] = false;
    fill(m, i);
    child(root, std::move(m));
  }
  addSeams(root, "module", kFirstRoomZ, s.roomLength, kSeamDepth);
  // Indexes the rooms just made, so recentreRoom must be from 0 to rooms - 1.
  child(root["children"][static_cast<std::size_t>(s.recentreRoom)],
        recentre(s.recentreZ, s.recentreDistance));
  return root;
}

void movePlaced(Json& placed, Json& module) {
  // Emptying the list afterwards lets the same placer fill the next room without repeating
  // objects.
  for (Json& o : placed) child(module, std::move(o));
  placed = Json::array();
}

Json finishGate(const GateSetup& g) {
  Json gate = object("Finish Gate");
  at(gate, {0, 0, g.z});
  // With height 8 the posts run from 0 to 6, where the bar sits.
  for (int side = -1; side <= 1; side += 2)
    child(gate, glowBox(side < 0 ? "Post L" : "Post R",
                        {static_cast<float>(side) * g.postX, g.height * 0.5f - 1.0f, 0},
                        {0.25f, g.height - 2.0f, 0.25f}, g.glow));
  child(gate, glowBox("Bar", {0, g.height - 2.0f, 0}, {g.barWidth, 0.25f, 0.25f}, g.glow));
  if (g.lineWidth > 0)
    child(gate, glowBox("Line", {0, g.lineY, 0}, {g.lineWidth, 0.04f, 0.5f}, g.glow));
  // The gate's one collider.
  child(gate, box("End Wall", {0, g.height * 0.5f, g.wallDepth}, {g.halfWidth * 2, g.height, 0.5f},
                  g.wallColour, true));
  return gate;
}

}  // namespace levelgen
