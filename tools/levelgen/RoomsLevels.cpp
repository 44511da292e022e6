#include "RoomsLevels.h"

#include <array>
#include <string>

#include "CourseKit.h"
#include "CourseLevel.h"
#include "Hud.h"
#include "RoomsMenu.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

constexpr float kHallLength = 110;
constexpr float kFirstHallZ = -10;
constexpr float kHalfWidth = 6.5f;
constexpr float kHeight = 7.5f;
constexpr float kCameraHeight = 2.4f;
constexpr float kPendulumPivot = 8;

struct Look {
  glm::vec3 floor, wall, glow, sky;
};

// Per room: its colours (the X mode's are warmer) and how many halls it has.
struct Plan {
  Look look;
  int halls;
  int budget;
};

const std::array<Plan, kRoomsPerMode> kNormal = {{
    {{{0.14f, 0.18f, 0.26f}, {0.2f, 0.26f, 0.38f}, {0.35f, 0.75f, 1.0f}, {0.02f, 0.03f, 0.07f}},
     2,
     14},
    {{{0.12f, 0.22f, 0.22f}, {0.16f, 0.32f, 0.32f}, {0.25f, 1.0f, 0.8f}, {0.02f, 0.05f, 0.05f}},
     3,
     30},
    {{{0.2f, 0.14f, 0.28f}, {0.28f, 0.2f, 0.4f}, {0.75f, 0.45f, 1.0f}, {0.04f, 0.02f, 0.07f}},
     3,
     33},
}};
const std::array<Plan, kRoomsPerMode> kX = {{
    {{{0.26f, 0.16f, 0.1f}, {0.38f, 0.24f, 0.14f}, {1.0f, 0.6f, 0.25f}, {0.06f, 0.03f, 0.02f}},
     2,
     14},
    {{{0.26f, 0.12f, 0.14f}, {0.38f, 0.18f, 0.2f}, {1.0f, 0.35f, 0.4f}, {0.06f, 0.02f, 0.03f}},
     3,
     27},
    {{{0.24f, 0.22f, 0.1f}, {0.36f, 0.32f, 0.14f}, {1.0f, 0.9f, 0.3f}, {0.05f, 0.05f, 0.02f}},
     3,
     24},
}};

// A hall: one collider each for floor, walls and ceiling, arches every 22 units with light
// strips, and a lamp over the flight line.
Json hall(int index, const Look& look) {
  const float z0 = kFirstHallZ + kHallLength * static_cast<float>(index);
  Json h = object("Hall " + std::to_string(index + 1));
  at(h, {0, 0, z0});
  const float mid = kHallLength * 0.5f;
  h["children"] = Json::array();
  child(h, box("Floor", {0, -0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kHallLength},
               color(look.floor), true));
  child(h, box("Ceiling", {0, kHeight + 0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kHallLength},
               color(look.wall * 0.5f), true));
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (kHalfWidth + 0.25f);
    child(h, box(side < 0 ? "Wall L" : "Wall R", {x, kHeight * 0.5f, mid},
                 {0.5f, kHeight, kHallLength}, color(look.wall), true));
    child(h, glowBox(side < 0 ? "Stripe L" : "Stripe R",
                     {static_cast<float>(side) * (kHalfWidth - 0.02f), 1.2f, mid},
                     {0.06f, 0.1f, kHallLength - 2}, look.glow));
  }
  for (float z = 11; z < kHallLength; z += 22) {
    Json arch = object("Arch");
    at(arch, {0, 0, z});
    for (int side = -1; side <= 1; side += 2) {
      child(arch, box(side < 0 ? "Pier L" : "Pier R",
                      {static_cast<float>(side) * (kHalfWidth - 0.4f), kHeight * 0.5f, 0},
                      {0.8f, kHeight, 0.8f}, color(look.wall * 0.7f), false));
    }
    child(arch, glowBox("Span", {0, kHeight - 0.3f, 0}, {kHalfWidth * 2 - 1.6f, 0.12f, 0.12f},
                        look.glow));
    child(arch, pointLight("Light", {0, kHeight - 1.2f, 0}, look.glow, 1.2f, 24));
    child(h, arch);
  }
  return h;
}

// What stands in hall `index` of room `room`: glass targets on pedestals left and right (one on a
// platform from the second hall on), a crate in the way, past the first hall a pod bobbing across
// the flight line, and from the second room on (and in every X room) pendulums, pods and a second
// pod across the line in every hall.
void furnish(Placer& s, int room, bool xMode, int index, const Look& look) {
  const float z0 = kFirstHallZ + kHallLength * static_cast<float>(index);
  const float flip = (room + index) % 2 ? -1.0f : 1.0f;
  const float spots[][3] = {
      {24, -2.8f, 0.4f}, {46, 3.0f, 1.3f}, {70, -1.6f, 0.8f}, {92, 2.4f, 0.2f}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 base(spots[i][1] * flip, 0, z0 + spots[i][0]);
    if (i == 2 && index >= 1) {
      pedestal(s, base, 0.8f, look.wall * 0.8f);
      platformTarget(s, base + glm::vec3(0, 0.8f, 0), room == 2);
      continue;
    }
    pedestal(s, base, spots[i][2], look.wall * 0.8f);
    glassTarget(s, base + glm::vec3(0, spots[i][2], 0), 25.0f * static_cast<float>(i + room));
  }
  crate(s, {0.3f * flip, kCameraHeight, z0 + 58}, 1.2f);
  if (room >= 1 && index == 1) pendulum(s, z0 + 82, room == 2);
  if (room == 2 || (room == 1 && index == 2)) {
    pod(s, {-2.2f, 3.2f, z0 + 34});
    pod(s, {2.2f, 2.8f, z0 + 36});
  }
  if (index >= 1) pod(s, {0.2f * flip, kCameraHeight - 0.2f, z0 + 12});
  if (room >= 1 || xMode) pod(s, {-0.2f * flip, kCameraHeight - 0.2f, z0 + 40});
}

// Finds the component of `type` anywhere under `o`.
Json* findComponent(Json& o, const std::string& type) {
  for (Json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  if (!o.contains("children")) return nullptr;
  for (Json& ch : o["children"])
    if (Json* found = findComponent(ch, type)) return found;
  return nullptr;
}

}  // namespace

Json makeRoomLevel(int room, bool xMode) {
  const Plan& plan = (xMode ? kX : kNormal)[static_cast<std::size_t>(room)];
  const std::string scene = names::scene::room(room, xMode);
  const std::string menu(xMode ? names::scene::RoomsX : names::scene::Rooms);
  const int length = static_cast<int>(kHallLength * static_cast<float>(plan.halls)) - 30;

  CourseScene level;
  level.comment = "Room " + std::to_string(room + 1) + (xMode ? " of the X mode" : "") +
                  " (written by tools/levelgen): a short time-budget flight of " +
                  std::to_string(plan.halls) + " halls, opened from the room menu.";
  level.environment = environment(plan.look.sky, plan.look.glow * 0.5f + glm::vec3(0.2f), 110);
  RunSetup run;
  run.cameraHeight = kCameraHeight;
  run.halfWidth = kHalfWidth;
  run.height = kHeight;
  run.sky = plan.look.sky;
  // Per physics step; the X mode's table is a fifth faster.
  const float pace = xMode ? 1.2f : 1.0f;
  run.maxSpeed = Json::array();
  for (float v : {0.26f, 0.3f, 0.34f, 0.38f}) run.maxSpeed.push_back(v * pace);
  run.distanceActivate = Json::array({60, 140, 220});
  run.length = length;
  run.budget = plan.budget;
  // Hits cost more room by room, and more again in the X mode.
  run.deleteCollision = 6 + room + (xMode ? 1 : 0);
  level.rig = cameraRig(run);
  // A room keeps records of its own: its best distance, stars and rate; it opens no catalogue
  // level, and plays the normal sound bank unless it is an X room.
  if (Json* controller = findComponent(level.rig, "BaseSystem")) {
    (*controller)["keyDistance"] = scene + std::string(names::key::RoomDistanceSuffix);
    (*controller)["keyStars"] = scene + "Stars";
    (*controller)["keyRate"] = scene + std::string(names::key::RoomRateSuffix);
    (*controller)["newAssembleL"] = 0;
    (*controller)["Echo"] = xMode;
  }
  Json halls = object("Modules");
  Placer placer;
  // The pendulums hang from where the campaign's 8-high halls hang them, so the weight swings
  // just over the flight line; from the 7.5-high ceiling it grazed the camera at the bottom of
  // its swing, and no shot moved it out of the way in time.
  placer.ceiling = kPendulumPivot;
  for (int i = 0; i < plan.halls; ++i) {
    child(halls, hall(i, plan.look));
    furnish(placer, room, xMode, i, plan.look);
  }
  movePlaced(placer.objects, halls);
  child(halls, finishGate({.z = kFirstHallZ + kHallLength * static_cast<float>(plan.halls) - 20,
                           .height = kHeight,
                           .halfWidth = kHalfWidth,
                           .postX = 4.2f,
                           .barWidth = 8.65f,
                           .lineWidth = 0,
                           .wallDepth = 19,
                           .wallColour = color(plan.look.wall * 0.6f)}));
  level.modules = halls;
  HudSetup& hud = level.hud;
  hud.title = "Room " + std::to_string(room + 1) + (xMode ? " X" : "");
  hud.scene = scene;
  hud.nextScene = room + 1 < kRoomsPerMode ? names::scene::room(room + 1, xMode) : menu;
  hud.menuScene = menu;
  hud.accent = plan.look.glow;
  hud.budget = plan.budget;
  return courseScene(level);
}

}  // namespace levelgen
