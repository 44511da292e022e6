#include "Level1.h"

#include <array>
#include <string>

#include "CourseKit.h"
#include "CourseLevel.h"
#include "Hud.h"
#include "Templates.h"
#include "names/Resources.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

constexpr int kLevelIndex = 0;  // Level1's place in the catalogue
constexpr int kRooms = 9;
constexpr int kBudget = 34;
constexpr float kRoomLength = 130;
constexpr float kHalfWidth = 7;
constexpr float kHeight = 8;
constexpr float kTileLength = 26;
constexpr float kCameraHeight = 2.4f;
// Halfway, the course, the camera and the shards move back by four rooms.
constexpr int kRecentreRoom = 4;
constexpr int kRecentre = 4 * 130;

struct Palette {
  glm::vec3 floor, wall, light, strip;
};

const std::array<Palette, kRooms> kPalettes = {{
    {{0.16f, 0.2f, 0.3f}, {0.22f, 0.28f, 0.4f}, {0.6f, 0.8f, 1.0f}, {0.3f, 0.7f, 1.0f}},
    {{0.12f, 0.24f, 0.26f}, {0.18f, 0.34f, 0.36f}, {0.55f, 1.0f, 0.9f}, {0.2f, 1.0f, 0.8f}},
    {{0.2f, 0.15f, 0.3f}, {0.3f, 0.22f, 0.42f}, {0.8f, 0.6f, 1.0f}, {0.7f, 0.4f, 1.0f}},
    {{0.28f, 0.2f, 0.12f}, {0.4f, 0.3f, 0.2f}, {1.0f, 0.8f, 0.5f}, {1.0f, 0.6f, 0.2f}},
    {{0.12f, 0.24f, 0.14f}, {0.2f, 0.34f, 0.22f}, {0.6f, 1.0f, 0.6f}, {0.3f, 1.0f, 0.4f}},
    {{0.28f, 0.12f, 0.22f}, {0.4f, 0.2f, 0.32f}, {1.0f, 0.6f, 0.85f}, {1.0f, 0.3f, 0.7f}},
    {{0.1f, 0.2f, 0.3f}, {0.16f, 0.3f, 0.44f}, {0.5f, 0.9f, 1.0f}, {0.2f, 0.85f, 1.0f}},
    {{0.3f, 0.16f, 0.1f}, {0.42f, 0.24f, 0.16f}, {1.0f, 0.7f, 0.45f}, {1.0f, 0.45f, 0.15f}},
    {{0.26f, 0.26f, 0.3f}, {0.36f, 0.36f, 0.42f}, {1.0f, 1.0f, 0.95f}, {1.0f, 0.95f, 0.7f}},
}};

Json room(int index) {
  const Palette& p = kPalettes[static_cast<std::size_t>(index)];
  const float z0 = kFirstRoomZ + kRoomLength * static_cast<float>(index);
  Json r = object("Room " + std::to_string(index + 1));
  at(r, {0, 0, z0});
  // One collider each for floor, walls and ceiling; the tiles only draw.
  Json shell = object("Shell");
  roomColliders(shell, kHalfWidth, kHeight, kRoomLength, true);
  child(r, shell);

  const int tiles = static_cast<int>(kRoomLength / kTileLength);
  for (int t = 0; t < tiles; ++t) {
    const float zc = kTileLength * (static_cast<float>(t) + 0.5f);
    const float shade = (t % 2) ? 0.86f : 1.0f;
    Json tile = object("Tile " + std::to_string(t + 1));
    at(tile, {0, 0, zc});
    // The slab mesh is a tenth as thick as it is wide: a y scale of 4 makes it 0.4 thick.
    child(tile, box("Floor", {0, -0.2f, 0}, {kHalfWidth * 2, 4, kTileLength - 0.15f},
                    color(p.floor * shade), false, "slab"));
    child(tile, box("Ceiling", {0, kHeight + 0.2f, 0}, {kHalfWidth * 2, 4, kTileLength - 0.15f},
                    color(p.wall * 0.55f * shade), false, "slab"));
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side) * (kHalfWidth + 0.2f);
      const char* s = side < 0 ? " L" : " R";
      child(tile, box(std::string("Wall") + s, {x, kHeight * 0.5f, 0},
                      {0.4f, kHeight, kTileLength - 0.15f}, color(p.wall * shade), false));
      child(tile, box(std::string("Column") + s,
                      {static_cast<float>(side) * (kHalfWidth - 0.3f), kHeight * 0.5f,
                       -kTileLength * 0.5f},
                      {0.6f, kHeight, 0.8f}, color(p.wall * 0.7f), false));
      child(tile, glowBox(std::string("Strip") + s,
                          {static_cast<float>(side) * (kHalfWidth - 0.05f), 0.08f, 0},
                          {0.1f, 0.12f, kTileLength - 1.2f}, p.strip));
      child(tile, glowBox(std::string("Cornice") + s,
                          {static_cast<float>(side) * (kHalfWidth - 0.05f), kHeight - 0.1f, 0},
                          {0.1f, 0.08f, kTileLength - 1.2f}, p.strip * 0.8f));
    }
    child(tile, glowBox("Lamp", {0, kHeight - 0.05f, 0}, {2.4f, 0.1f, 0.6f}, p.light));
    child(tile, pointLight("Light", {0, kHeight - 1.0f, 0}, p.light, 1.5f, 26));
    child(r, tile);
  }
  // The door frame at the room's start, glowing in the room's colour.
  Json door = object("Door");
  for (int side = -1; side <= 1; side += 2) {
    child(door, box(side < 0 ? "Post L" : "Post R",
                    {static_cast<float>(side) * (kHalfWidth - 0.9f), kHeight * 0.5f, 0.5f},
                    {1.8f, kHeight, 1.0f}, color(p.wall * 0.6f), true));
    child(door,
          glowBox(side < 0 ? "Edge L" : "Edge R",
                  {static_cast<float>(side) * (kHalfWidth - 1.82f), kHeight * 0.5f - 0.6f, 0.0f},
                  {0.08f, kHeight - 1.2f, 0.08f}, p.strip));
  }
  child(door, box("Lintel", {0, kHeight - 0.6f, 0.5f}, {kHalfWidth * 2, 1.2f, 1.0f},
                  color(p.wall * 0.6f), false));
  child(door, glowBox("Edge Top", {0, kHeight - 1.22f, 0.0f}, {kHalfWidth * 2 - 3.6f, 0.08f, 0.08f},
                      p.strip));
  child(r, door);
  return r;
}

RunSetup runSetup() {
  RunSetup r;
  r.levelIndex = kLevelIndex;
  r.cameraHeight = kCameraHeight;
  r.halfWidth = kHalfWidth;
  r.height = kHeight;
  // Per physics step: the flight quickens room by room. The segment marks are camera z: the two
  // after the recentring are measured from where it puts the camera back.
  r.maxSpeed = Json::array({0.27, 0.31, 0.36, 0.40, 0.45, 0.49});
  r.distanceActivate = Json::array({120, 280, 460, 660 - kRecentre, 880 - kRecentre});
  r.length = 1100;
  r.addPyramide = 2;
  r.budget = kBudget;
  return r;
}

// What fills each room: its targets (one of them riding a platform from the second room on),
// crates in the way, pendulums, pods, boxes, slabs, cubes and the power cells.
void furnish(Placer& s, int index) {
  const float z0 = kFirstRoomZ + kRoomLength * static_cast<float>(index);
  const Palette& p = kPalettes[static_cast<std::size_t>(index)];
  const bool last = index == kRooms - 1;
  struct Spot {
    float dz, x, height;
  };
  const std::array<Spot, 4> spots = {
      {{28, -3.2f, 0.0f}, {52, 2.8f, 1.2f}, {80, -2.4f, 0.6f}, {108, 3.4f, 1.8f}}};
  const int count = last ? 2 : 4;
  for (int i = 0; i < count; ++i) {
    Spot spot = spots[static_cast<std::size_t>(i)];
    if (index % 2) spot.x = -spot.x;
    const glm::vec3 base(spot.x, 0, z0 + spot.dz);
    if (i == 2 && index >= 1 && !last) {
      platformTarget(s, base + glm::vec3(0, 0.8f, 0), index % 2 == 0);
      pedestal(s, base, 0.8f, p.wall * 0.8f);
      continue;
    }
    pedestal(s, base, spot.height, p.wall * 0.8f);
    glassTarget(s, base + glm::vec3(0, spot.height, 0), 15.0f * static_cast<float>(i + index));
  }
  if (last) return;
  // From the second room on, a pair of small glass targets on low stands late in the room: at
  // two seconds a target the budget needs nearly every one of them.
  if (index >= 1) {
    for (int side = -1; side <= 1; side += 2) {
      const glm::vec3 base(static_cast<float>(side) * 4.2f, 0,
                           z0 + 90 + 2.0f * static_cast<float>(side));
      pedestal(s, base, 0.9f, p.wall * 0.8f);
      glassTarget(s, base + glm::vec3(0, 0.9f, 0), 40.0f * static_cast<float>(side));
    }
  }
  // A second glass target high on a wall shelf in every other room.
  if (index % 2 == 0) {
    const float x = index % 4 ? 5.0f : -5.0f;
    s.objects.push_back(box("Shelf " + std::to_string(index + 1), {x, 3.3f, z0 + 66},
                            {2.4f, 0.3f, 2.4f}, color(p.wall * 0.8f), true));
    glassTarget(s, {x, 3.45f, z0 + 66}, 30);
  }
  if (index >= 1) crate(s, {index % 2 ? 0.3f : -0.3f, kCameraHeight, z0 + 66}, 1.3f);
  if (index >= 3 && index % 2 == 1) crate(s, {-0.2f, kCameraHeight + 0.3f, z0 + 40}, 1.1f);
  if (index == 2 || index == 4 || index == 6) pendulum(s, z0 + 95, index == 4);
  if (index == 3 || index == 5 || index == 7) {
    pod(s, {-2.4f, 3.4f, z0 + 18});
    pod(s, {2.4f, 3.0f, z0 + 20});
  }
  // From the sixth room on, a pod bobs right across the flight line: shoot it aside.
  if (index == 5 || index == 7) pod(s, {0, kCameraHeight - 0.2f, z0 + 26});
  if (index == 1 || index == 4 || index == 6)
    prop(s, names::resource::BreakableBox, "Breakable Box " + std::to_string(index + 1),
         {index % 2 ? -5.4f : 5.4f, 0.6f, z0 + 40}, {0, 0, 0}, glm::vec3(1.2f), false);
  if (index == 2 || index == 5)
    prop(s, names::resource::BurstBox, "Burst Box " + std::to_string(index + 1),
         {index % 2 ? 5.4f : -5.4f, 0.6f, z0 + 96}, {0, 0, 0}, glm::vec3(1.2f), false);
  if (index == 0 || index == 3 || index == 6) {
    // Glass panels standing behind a target: the shards clatter against them.
    const Spot spot = spots[1];
    const float x = index % 2 ? -spot.x : spot.x;
    prop(s, names::resource::Slab, "Slab " + std::to_string(++s.slabs),
         {x, spot.height + 1.0f, z0 + 54.4f}, {90, 0, 0}, {1.8f, 1, 2.0f}, true);
  }
  if (index == 0 || index == 2 || index == 5) {
    const float x = index % 2 ? 5.2f : -5.2f;
    for (int c = 0; c < 3; ++c) {
      prop(s, names::resource::Cube, "Cube " + std::to_string(++s.cubes),
           {x + (c == 2 ? 0.35f : 0.0f), 0.45f + (c == 2 ? 0.9f : 0.0f),
            z0 + 100 + (c == 1 ? 1.0f : 0.0f)},
           {0, 12.0f * static_cast<float>(c), 0}, glm::vec3(0.9f), true);
    }
  }
  if (index == 4 || index == 7)
    prop(s, names::resource::PowerCell, "Power Cell " + std::to_string(index + 1),
         {index == 4 ? 4.6f : -4.6f, 3.2f, z0 + 60}, {0, 0, 0}, {0.8f, 1.4f, 0.8f}, false);
}

// Every room with what fills it is one module under "Modules" (the recentring moves them all);
// only the first rooms are live when the level opens, and seams stream the rest.
Json modules() {
  Placer placer;
  Streaming stream;
  stream.rooms = kRooms;
  stream.roomLength = kRoomLength;
  stream.recentreRoom = kRecentreRoom;
  stream.recentreZ = kFirstRoomZ + kRoomLength * static_cast<float>(kRecentreRoom) + 60;
  stream.recentreDistance = kRecentre;
  return streamedModules(stream, [&](Json& m, int i) {
    child(m, room(i));
    furnish(placer, i);
    movePlaced(placer.objects, m);
    if (i == kRooms - 1) {
      child(m, finishGate({.z = 1100,
                           .height = kHeight,
                           .halfWidth = kHalfWidth,
                           .postX = 4.5f,
                           .barWidth = 9.25f,
                           .lineWidth = 9.0f,
                           .lineY = 0.02f,
                           .wallColour = rgba(0.3f, 0.3f, 0.36f)}));
    }
  });
}

}  // namespace

Json makeLevel1() {
  CourseScene level;
  level.comment =
      "Level 1 (written by tools/levelgen): a time-budget flight through nine rooms. Break glass "
      "to win seconds, shoot the crates out of the way, reach the finish gate before time is up.";
  level.environment = environment({0.02f, 0.03f, 0.06f}, {0.45f, 0.5f, 0.65f}, 125);
  level.rig = cameraRig(runSetup());
  level.lastPlayed = names::scene::Level1;
  level.modules = modules();
  level.hud.title = "Level 1";
  level.hud.scene = std::string(names::scene::Level1);
  level.hud.nextScene = std::string(names::scene::Level2);
  level.hud.menuScene = std::string(kMenuScene);
  level.hud.budget = kBudget;
  return courseScene(level);
}

}  // namespace levelgen
