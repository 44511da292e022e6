/*
 * Generates the second level as one JSON scene. makeLevel2 fills a CourseScene with the
 * surroundings, the camera rig, the streamed halls and the HUD texts, then hands it to
 * courseScene. For each hall, modules() builds the shell with room(), lets furnish() queue its
 * contents in the shared Placer, and moves them into that hall's module. Offsets along z are
 * counted from roomStart(), and odd hall indices mirror most side positions. The lesson texts,
 * crossings and costs are tied together only by matching numbers, so they have to be changed
 * together.
 */
#include "Level2.h"

#include <array>
#include <string>

#include "CourseKit.h"
#include "CourseLevel.h"
#include "CourseParts.h"
#include "CourseProps.h"
#include "CourseTemplates.h"
#include "Hud.h"
#include "names/Layers.h"
#include "names/Scenes.h"
#include "names/Tags.h"

namespace levelgen {

namespace {

constexpr int kLevelIndex = 1;  // Level2's place in the catalogue
constexpr int kRooms = 8;
constexpr int kBudget = 40;
constexpr float kRoomLength = 120;
constexpr float kHalfWidth = 7.5f;
constexpr float kHeight = 9;
constexpr float kArchStep = 20;
constexpr float kCameraHeight = 2.6f;
constexpr int kRecentreRoom = 4;
// Equals kRecentreRoom * kRoomLength, 480, so that the shift is a whole number of halls. Change it
// together with either of those.
constexpr int kRecentre = 4 * 120;
// Eight halls of 120 make 960. This is both the run's length and the finish gate's z, so it has to
// follow kRooms and kRoomLength.
constexpr int kLength = 960;

// Dusk: amber, rose, violet and teal halls.
const std::array<Palette, kRooms> kPalettes = {{
    {{0.3f, 0.18f, 0.12f}, {0.42f, 0.26f, 0.18f}, {1.0f, 0.75f, 0.45f}, {1.0f, 0.55f, 0.2f}},
    {{0.3f, 0.13f, 0.18f}, {0.44f, 0.2f, 0.28f}, {1.0f, 0.6f, 0.7f}, {1.0f, 0.35f, 0.55f}},
    {{0.2f, 0.13f, 0.3f}, {0.3f, 0.2f, 0.44f}, {0.8f, 0.6f, 1.0f}, {0.75f, 0.4f, 1.0f}},
    {{0.1f, 0.22f, 0.26f}, {0.16f, 0.32f, 0.38f}, {0.5f, 1.0f, 0.95f}, {0.2f, 1.0f, 0.85f}},
    {{0.32f, 0.2f, 0.1f}, {0.46f, 0.3f, 0.15f}, {1.0f, 0.85f, 0.5f}, {1.0f, 0.7f, 0.15f}},
    {{0.28f, 0.1f, 0.14f}, {0.42f, 0.16f, 0.22f}, {1.0f, 0.55f, 0.55f}, {1.0f, 0.25f, 0.35f}},
    {{0.16f, 0.12f, 0.3f}, {0.26f, 0.2f, 0.46f}, {0.7f, 0.65f, 1.0f}, {0.5f, 0.45f, 1.0f}},
    {{0.3f, 0.26f, 0.2f}, {0.44f, 0.38f, 0.3f}, {1.0f, 0.95f, 0.8f}, {1.0f, 0.9f, 0.6f}},
}};

float roomStart(int index) {
  return kFirstRoomZ + kRoomLength * static_cast<float>(index);
}

// A hall: floor, walls and ceiling with one collider each, a glowing line down the floor, and
// arches every 20 units with a lamp on each.
Json room(int index) {
  // The index is unchecked and must stay below kRooms, which is also the number of palettes.
  const Palette& p = kPalettes[static_cast<std::size_t>(index)];
  Json r = object("Hall " + std::to_string(index + 1));
  at(r, {0, 0, roomStart(index)});
  const float mid = kRoomLength * 0.5f;
  Json shell = object("Shell");
  auto solid = [&](const char* name, const glm::vec3& c, const glm::vec3& size, const Json& col) {
    Json s = box(name, c, size, col, true);
    child(shell, s);
  };
  // The slab is 0.5 thick and centred at -0.25, which puts its top at y 0. The extra unit of width
  // reaches the outer faces of the walls, at 7.5 + 0.5 = 8 on each side, and leaves no gap at the
  // corners.
  solid("Floor", {0, -0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kRoomLength}, color(p.floor));
  solid("Ceiling", {0, kHeight + 0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kRoomLength},
        color(p.wall * 0.45f));
  solid("Wall L", {-kHalfWidth - 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, kRoomLength},
        color(p.wall));
  solid("Wall R", {kHalfWidth + 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, kRoomLength},
        color(p.wall * 0.9f));
  child(r, shell);
  child(r, glowBox("Floor Line", {0, 0.02f, mid}, {0.18f, 0.04f, kRoomLength - 2}, p.strip));
  // 120 / 20 gives six arches, at 10, 30 and so on up to 110 from the hall's start. The half step
  // keeps them off the joints between halls.
  const int arches = static_cast<int>(kRoomLength / kArchStep);
  for (int a = 0; a < arches; ++a) {
    const float z = kArchStep * (static_cast<float>(a) + 0.5f);
    Json arch = object("Arch " + std::to_string(a + 1));
    at(arch, {0, 0, z});
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side) * (kHalfWidth - 0.35f);
      child(arch, box(side < 0 ? "Pillar L" : "Pillar R", {x, kHeight * 0.5f, 0},
                      {0.7f, kHeight, 0.7f}, color(p.wall * 0.65f), false));
      child(arch, glowBox(side < 0 ? "Glow L" : "Glow R", {x * 0.97f, kHeight * 0.5f, 0.36f},
                          {0.08f, kHeight - 1.5f, 0.05f}, p.strip));
    }
    child(arch, box("Beam", {0, kHeight - 0.4f, 0}, {kHalfWidth * 2, 0.8f, 0.7f},
                    color(p.wall * 0.65f), false));
    child(arch, glowBox("Lamp", {0, kHeight - 0.85f, 0}, {1.6f, 0.1f, 0.4f}, p.light));
    // Only arches 1, 3 and 5 carry a real light, three per hall; the others have just the glowing
    // lamp.
    if (a % 2 == 0) child(arch, pointLight("Light", {0, kHeight - 1.6f, 0}, p.light, 1.6f, 30));
    child(r, arch);
  }
  return r;
}

// A notice sign hanging over the flight: it pulses, and fades away as the camera reaches it.
Json sign(Props& n, float z) {
  // The counter lives in Props, so ids stay distinct if more signs are placed. It is raised once
  // here, and the object's name below reuses the same number.
  const std::string id = "sign" + std::to_string(++n.signs);
  Json s = object("Sign " + std::to_string(n.signs));
  s["layer"] = names::layer::IgnoreRay;
  at(s, {0, 5.2f, z});
  Json trigger = component("BoxCollider");
  trigger["isTrigger"] = true;
  // Relative to the sign at 5.2, this centres the trigger at y 2.6, the camera's height, so the
  // flight passes through it.
  trigger["center"] = vec(glm::vec3(0, -2.6f, 0));
  trigger["size"] = vec(glm::vec3(14, 8, 1));
  add(s, trigger);
  Json face = object("Notice", id);
  face["layer"] = names::layer::IgnoreRay;
  face["rotation"] = vec(glm::vec3(0, 180, 0));
  Json sr = component("SpriteRenderer");
  sr["sprite"] = "sprites/Notify.svg";
  sr["size"] = vec(glm::vec2(1.2f, 1.2f));
  add(face, sr);
  Json a = component("Animation");
  a["clips"] = Json::array({"Notify"});
  a["playAutomatically"] = false;
  add(face, a);
  child(s, face);
  Json hint = component("UIinGame");
  // Must be the id given to the Notice child above, since the component sits on the parent and
  // names its target by id.
  hint["AN"] = id;
  add(s, hint);
  return s;
}

Json lessonTrigger(float z, int part) {
  Json t = crossing("Lesson " + std::to_string(part + 1), z);
  Json l = component("TriggerLessonActivator");
  // The id of the HUD's lesson overlay. The part counts from 0 in the order of hud.lessons, while
  // the object's name counts from 1.
  l["lessons"] = "lessons";
  l["partId"] = part;
  add(t, l);
  return t;
}

// The first glass target carries the lesson's arrow.
void lessonGlass(Placer& s, const glm::vec3& base) {
  // Draws its number from the placer's glass counter, the one shared by the whole level, so the id
  // has to be taken through it and not written by hand.
  const int n = ++s.glass;
  const std::string id = "glass" + std::to_string(n);
  Json g = placement(kLessonGlass, id, "Glass " + std::to_string(n), base);
  g["scale"] = vec(glm::vec3(1.5f));
  g["overrides"] = Json::array({bankOverride("Blast", "Explosion")});
  s.objects.push_back(g);
}

// What fills each hall: glass (some riding platforms, some on high shelves), crates, hung crates
// on ropes, pendulums, pods, lanterns, canisters and glow boxes.
void furnish(Placer& s, Props& n, int index) {
  const float z0 = roomStart(index);
  const Palette& p = kPalettes[static_cast<std::size_t>(index)];
  const bool last = index == kRooms - 1;
  // Mirrors odd hall indices: the first spot's x of 3.0 becomes -3.0 in the second hall.
  const float flip = index % 2 ? -1.0f : 1.0f;
  struct Spot {
    float dz, x, height;
  };
  const std::array<Spot, 5> spots = {{{24, 3.0f, 0.0f},
                                      {44, -2.6f, 1.0f},
                                      {64, 3.6f, 2.2f},
                                      {84, -3.4f, 0.6f},
                                      {104, 1.6f, 1.4f}}};
  // The last hall uses only the first two spots, 24 and 44 from its start.
  const int count = last ? 2 : 5;
  for (int i = 0; i < count; ++i) {
    const Spot spot = spots[static_cast<std::size_t>(i)];
    const glm::vec3 base(spot.x * flip, 0, z0 + spot.dz);
    // The very first spot gets the lesson's glass at floor level. Skipping the rest of the loop
    // keeps an ordinary target from being placed on the same point.
    if (index == 0 && i == 0) {
      lessonGlass(s, base);
      continue;
    }
    // From the second hall on, the fourth spot is a platform target. It uses a fixed height of 0.8
    // for both target and pedestal, so the table's 0.6 applies only in the first hall.
    if (i == 3 && index >= 1 && !last) {
      platformTarget(s, base + glm::vec3(0, 0.8f, 0), index % 2 == 1);
      pedestal(s, base, 0.8f, p.wall * 0.8f);
      continue;
    }
    pedestal(s, base, spot.height, p.wall * 0.8f);
    glassTarget(s, base + glm::vec3(0, spot.height, 0), 20.0f * static_cast<float>(i + index));
  }
  // Everything below is left out of the last hall, which keeps just its two targets and the finish
  // gate.
  if (last) return;
  // High shelf targets, one side then the other.
  const float shelfX = 5.6f * flip;
  // The shelf is 0.3 thick and centred at 4.0, so its top is at 4.15, the height passed for the
  // glass. Move both together.
  s.objects.push_back(box("Shelf " + std::to_string(index + 1), {shelfX, 4.0f, z0 + 74},
                          {2.2f, 0.3f, 2.2f}, color(p.wall * 0.8f), true));
  glassTarget(s, {shelfX, 4.15f, z0 + 74}, 25);

  // In the second and fourth halls, a pair of low targets beside the line: at two seconds a
  // target, the clock needs them.
  if (index == 1 || index == 3) {
    for (int side = -1; side <= 1; side += 2) {
      const glm::vec3 base(static_cast<float>(side) * 2.2f, 0, z0 + 112);
      pedestal(s, base, 0.5f, p.wall * 0.8f);
      glassTarget(s, base + glm::vec3(0, 0.5f, 0), 30.0f * static_cast<float>(side));
    }
  }
  // Obstacles: crates in the line from the second hall, a hung crate swinging from the third.
  if (index >= 1) crate(s, {-0.4f * flip, kCameraHeight, z0 + 56}, 1.3f);
  if (index >= 3) crate(s, {0.5f * flip, kCameraHeight + 0.2f, z0 + 96}, 1.1f);
  // Indices 2, 4 and 6, which are the third, fifth and seventh halls.
  if (index >= 2 && index % 2 == 0)
    s.objects.push_back(ropeCrate(n, {0.8f * flip, kHeight - 0.2f, z0 + 34}, 5.6f, p));
  if (index == 3 || index == 5) pendulum(s, z0 + 114, index == 5);
  if (index == 4 || index == 6) {
    pod(s, {-2.6f, 3.2f, z0 + 16});
    pod(s, {2.6f, 3.6f, z0 + 18});
  }
  // Props along the walls.
  s.objects.push_back(lantern(n, {-3.8f * flip, kHeight, z0 + 28}, 3.2f, p));
  const bool firstCanister = index == 0;
  // The 3 carries on from the parts 0 to 2 that modules() places as crossings and is the index of
  // the fourth lesson text. Canisters in later halls get -1.
  s.objects.push_back(canister(n, {4.8f * flip, 3.0f, z0 + 50}, z0 + 46, index % 2 == 1, p,
                               firstCanister ? 3 : -1));
  if (index % 3 == 0) s.objects.push_back(glowBoxProp(n, {-6.0f * flip, 1.2f, z0 + 88}, p));
  if (index == 0) s.objects.push_back(sign(n, z0 + 40));
}

Json modules() {
  // The placer and props are declared outside the lambda and captured by reference, so their
  // counters run on from hall to hall instead of restarting.
  Placer placer;
  placer.ceiling = kHeight;
  Props props;
  Streaming stream;
  stream.rooms = kRooms;
  stream.roomLength = kRoomLength;
  stream.recentreRoom = kRecentreRoom;
  // Halfway into the fifth hall, 4 * 120 + 60 = 540 past the first hall's start.
  stream.recentreZ = roomStart(kRecentreRoom) + 60;
  stream.recentreDistance = kRecentre;
  return streamedModules(stream, [&](Json& m, int i) {
    child(m, room(i));
    furnish(placer, props, i);
    // Has to come after furnish(), which only queues objects, and within the same pass, so that
    // they land in their own hall's module.
    movePlaced(placer.objects, m);
    if (i == 0) {
      // These z values are passed as they are, not as offsets from roomStart().
      child(m, lessonTrigger(6, 0));
      child(m, lessonTrigger(36, 1));
      child(m, lessonTrigger(70, 2));
    }
    if (i == kRooms - 1) {
      child(m, finishGate({.z = static_cast<float>(kLength),
                           .height = kHeight,
                           .halfWidth = kHalfWidth,
                           .glow = {1, 0.75f, 0.35f},
                           .wallColour = rgba(0.36f, 0.28f, 0.26f)}));
    }
  });
}

RunSetup runSetup() {
  RunSetup r;
  r.levelIndex = kLevelIndex;
  r.cameraHeight = kCameraHeight;
  r.halfWidth = kHalfWidth;
  r.height = kHeight;
  r.sky = {0.06f, 0.03f, 0.05f};
  // A quicker flight than Level1's, and hits cost more. The marks after the recentring are
  // measured from where it puts the camera back.
  r.maxSpeed = Json::array({0.3, 0.34, 0.39, 0.44, 0.48, 0.52});
  // Five marks separate the six speeds. The last two come out as 80 and 280, so the list does not
  // rise throughout: 80 follows 400 because the camera has been moved back by 480 in between.
  r.distanceActivate = Json::array({100, 240, 400, 560 - kRecentre, 760 - kRecentre});
  r.length = kLength;
  r.addPyramide = 2;
  // The third lesson text tells the player this number, so change both.
  r.deleteCollision = 6;
  r.budget = kBudget;
  return r;
}

}  // namespace

Json makeLevel2() {
  CourseScene level;
  level.comment =
      "Level 2 (written by tools/levelgen): a faster time-budget flight through eight dusk halls, "
      "with rope-hung crates and lanterns, canisters, glow boxes and a first lesson.";
  level.environment = environment({0.06f, 0.03f, 0.05f}, {0.6f, 0.45f, 0.5f}, 115);
  level.rig = cameraRig(runSetup());
  level.lastPlayed = names::scene::Level2;
  level.modules = modules();
  // A reference, so the settings below go straight into the level passed to courseScene.
  HudSetup& hud = level.hud;
  hud.title = "Level 2";
  hud.scene = std::string(names::scene::Level2);
  hud.nextScene = std::string(names::scene::Level3);  // the catalogue's next level
  hud.menuScene = std::string(kMenuScene);
  hud.accent = {1, 0.7f, 0.35f};
  // The same constant as in runSetup(), so the text shown before the first tick agrees with the
  // run's budget.
  hud.budget = kBudget;
  // The order matters: a crossing's part number is an index into this list, so inserting a text
  // shifts those after it.
  hud.lessons = {{3.5f, "Tap a glass target to break it"},
                 {3.5f, "Every glass adds 2 seconds to your clock"},
                 {3.5f, "Shoot the crates aside: a hit costs 6 seconds"},
                 {3.0f, "Props react to your taps too"}};
  return courseScene(level);
}

}  // namespace levelgen
