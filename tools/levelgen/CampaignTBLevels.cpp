#include "CampaignTBLevels.h"

#include <cstddef>

#include "CampaignTBRooms.h"
#include "CourseKit.h"
#include "CourseParts.h"
#include "Hud.h"
#include "MenuCatalogue.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

using namespace tb;

struct Theme {
  std::vector<Palette> halls;  // cycled room by room
  Shell shell = Shell::Hall;
  Look look;
  glm::vec3 accent{0.35f, 0.9f, 1};
  std::string music;
  glm::vec3 gate{1, 0.8f, 0.4f};
};

struct Pace {
  std::vector<double> maxSpeed;  // one per stage; a stage starts at each room until they run out
  double speedUp = 0.002;
  int budget = 30, addPyramide = 2, deleteCollision = 5;
  int extraGlass = 0;  // low glass per room beside the line
  float rollSpeed = 4;
};

struct Design {
  std::string_view scene;
  int number = 0;  // "Level N": catalogue index N - 1
  std::string comment;
  Theme theme;
  Pace pace;
  std::vector<RoomKind> rooms;
};

constexpr float kFirstRoomZ = -10;
constexpr int kLiveRooms = 2;
constexpr float kSeamDepth = 30;
// After the last room's finish line the camera coasts to a stop well inside the room.
constexpr float kRunOut = 40;

float roomStart(const RoomSize& size, int k) {
  return kFirstRoomZ + size.length * static_cast<float>(k);
}

int levelLength(const Design& d, const RoomSize& size) {
  return static_cast<int>(size.length * static_cast<float>(d.rooms.size()) + kFirstRoomZ - kRunOut);
}

Json finishGate(const Design& d, const RoomSize& size) {
  Json gate = object("Finish Gate");
  at(gate, {0, 0, static_cast<float>(levelLength(d, size))});
  const glm::vec3 c = d.theme.gate;
  for (int side = -1; side <= 1; side += 2)
    child(gate, glowBox(side < 0 ? "Post L" : "Post R",
                        {static_cast<float>(side) * 4.8f, size.height * 0.5f - 1.0f, 0},
                        {0.25f, size.height - 2.0f, 0.25f}, c));
  child(gate, glowBox("Bar", {0, size.height - 2.0f, 0}, {9.85f, 0.25f, 0.25f}, c));
  child(gate, glowBox("Line", {0, 0.03f, 0}, {9.6f, 0.04f, 0.5f}, c));
  child(gate, box("End Wall", {0, size.height * 0.5f, kRunOut + 8},
                  {size.halfWidth * 2, size.height, 0.5f}, color(d.theme.halls[0].wall), true));
  return gate;
}

int recentreRoom(const Design& d) {
  return static_cast<int>(d.rooms.size()) / 2;
}

int recentreDistance(const Design& d, const RoomSize& size) {
  return static_cast<int>(size.length) * recentreRoom(d);
}

Json modules(const Design& d, const RoomSize& size) {
  Json root = object("Modules");
  Placer placer;
  placer.ceiling = size.height;
  Props props;
  const int rooms = static_cast<int>(d.rooms.size());
  for (int i = 0; i < rooms; ++i) {
    Json m = object("Module " + std::to_string(i + 1), "module" + std::to_string(i + 1));
    if (i >= kLiveRooms) m["active"] = false;
    const Palette& p = d.theme.halls[static_cast<std::size_t>(i) % d.theme.halls.size()];
    RoomSite site{placer,          props, p, size, i, roomStart(size, i), d.pace.extraGlass,
                  d.pace.rollSpeed};
    child(m, roomShell(site, d.theme.shell));
    furnishRoom(site, d.rooms[static_cast<std::size_t>(i)]);
    for (Json& o : placer.objects) child(m, std::move(o));
    placer.objects = Json::array();
    if (i == rooms - 1) child(m, finishGate(d, size));
    child(root, std::move(m));
  }
  addSeams(root, "module", kFirstRoomZ, size.length, kSeamDepth);
  const int r = recentreRoom(d);
  child(root["children"][static_cast<std::size_t>(r)],
        recentre(roomStart(size, r) + size.length * 0.5f, recentreDistance(d, size)));
  return root;
}

RunSetup runSetup(const Design& d, const RoomSize& size) {
  RunSetup r;
  r.levelIndex = d.number - 1;
  r.cameraHeight = size.cameraHeight;
  r.halfWidth = size.halfWidth;
  r.height = size.height;
  r.sky = d.theme.look.sky;
  r.maxSpeed = Json::array();
  for (double v : d.pace.maxSpeed) r.maxSpeed.push_back(v);
  // A new stage at the start of each room; the marks past the recentring are camera z after it.
  r.distanceActivate = Json::array();
  const float shiftAt = roomStart(size, recentreRoom(d)) + size.length * 0.5f;
  for (std::size_t k = 1; k < d.pace.maxSpeed.size() && k < d.rooms.size(); ++k) {
    const float z = roomStart(size, static_cast<int>(k));
    r.distanceActivate.push_back(
        static_cast<int>(z > shiftAt ? z - static_cast<float>(recentreDistance(d, size)) : z));
  }
  r.speedUp = d.pace.speedUp;
  r.length = levelLength(d, size);
  r.addPyramide = d.pace.addPyramide;
  r.deleteCollision = d.pace.deleteCollision;
  r.budget = d.pace.budget;
  return r;
}

// Next opens the level after this one in the catalogue (a reserve level in between included),
// so a level not built yet is never named; after the last one it goes back to the menu.
std::string nextLevel(std::string_view scene) {
  const auto levels = menuCatalogue();
  const auto next = static_cast<std::size_t>(cataloguePosition(scene)) + 1;
  return next < levels.size() ? levels[next].scene : std::string(kMenuScene);
}

Json build(const Design& d) {
  const RoomSize size;
  Json scene = Json::object();
  scene["comment"] =
      "Level " + std::to_string(d.number) + " (written by tools/levelgen): " + d.comment;
  Json objects = levelHolders();
  objects.push_back(environment(d.theme.look));
  objects.push_back(soundBank());
  objects.push_back(cameraRig(runSetup(d, size)));
  objects.push_back(object("Pyramides"));
  objects.push_back(lastPlayedGame(d.scene));
  objects.push_back(blastPool());
  objects.push_back(modules(d, size));
  HudSetup hud;
  hud.title = "Level " + std::to_string(d.number);
  hud.scene = std::string(d.scene);
  hud.nextScene = nextLevel(d.scene);
  hud.menuScene = std::string(kMenuScene);
  hud.accent = d.theme.accent;
  hud.budget = d.pace.budget;
  hud.music = d.theme.music;
  objects.push_back(makeHud(hud));
  scene["objects"] = objects;
  return scene;
}

Palette hallColours(const glm::vec3& floor, const glm::vec3& wall, const glm::vec3& light,
                    const glm::vec3& strip) {
  return {floor, wall, light, strip};
}

Design design(std::string_view scene, int number, std::string comment) {
  Design d;
  d.scene = scene;
  d.number = number;
  d.comment = std::move(comment);
  return d;
}

std::vector<Design> designs() {
  using K = RoomKind;
  std::vector<Design> out;
  const std::string calm = "sounds/campaign_glasshouse_music.wav";
  const std::string drive = "sounds/campaign_foundry_music.wav";
  const std::string neon = "sounds/campaign_neon_music.wav";

  {  // Level 5: a greenhouse under a pale sky: slow, glass everywhere, nothing in the way.
    Design d = design(names::scene::Level5, 5,
                      "a slow greenhouse flight under an open sky, glass everywhere.");
    d.theme.halls = {
        hallColours({0.2f, 0.3f, 0.22f}, {0.5f, 0.7f, 0.55f}, {0.9f, 1, 0.85f}, {0.5f, 1, 0.6f}),
        hallColours({0.24f, 0.3f, 0.2f}, {0.6f, 0.72f, 0.5f}, {1, 1, 0.8f}, {0.8f, 1, 0.4f})};
    d.theme.shell = Shell::Open;
    d.theme.look.sky = {0.55f, 0.72f, 0.7f};
    d.theme.look.ambient = {0.8f, 0.95f, 0.85f};
    d.theme.look.ambientIntensity = 0.9;
    d.theme.look.fogStart = 40;
    d.theme.look.fogEnd = 150;
    d.theme.look.keyColor = {1, 0.97f, 0.85f};
    d.theme.look.keyIntensity = 0.8;
    d.theme.accent = {0.5f, 1, 0.6f};
    d.theme.music = calm;
    d.pace = {{0.24, 0.27, 0.3, 0.33, 0.36, 0.38}, 0.002, 30, 1, 5, 2, 4};
    d.rooms = {K::Gallery,   K::Colonnade, K::Gallery, K::Shelves,
               K::Colonnade, K::Gallery,   K::Shelves};
    out.push_back(d);
  }
  {  // Level 6: an aqueduct tube: platforms carry the glass.
    Design d = design(names::scene::Level6, 6,
                      "an aqueduct tube in blue and teal; glass rides moving platforms.");
    d.theme.halls = {
        hallColours({0.08f, 0.18f, 0.24f}, {0.14f, 0.3f, 0.4f}, {0.6f, 0.9f, 1}, {0.2f, 0.8f, 1}),
        hallColours({0.06f, 0.2f, 0.2f}, {0.12f, 0.34f, 0.34f}, {0.6f, 1, 0.9f}, {0.1f, 1, 0.8f})};
    d.theme.shell = Shell::Tunnel;
    d.theme.look.sky = {0.02f, 0.06f, 0.1f};
    d.theme.look.ambient = {0.4f, 0.6f, 0.8f};
    d.theme.look.fogEnd = 110;
    d.theme.look.keyColor = {0.6f, 0.85f, 1};
    d.theme.accent = {0.3f, 0.85f, 1};
    d.theme.music = calm;
    d.pace = {{0.26, 0.29, 0.32, 0.35, 0.38, 0.41}, 0.002, 30, 1, 5, 2, 4};
    d.rooms = {K::Colonnade,    K::PlatformYard, K::Gallery,     K::Slalom,
               K::PlatformYard, K::Colonnade,    K::PlatformYard};
    out.push_back(d);
  }
  {  // Level 7: a foundry: the first pendulum gauntlets.
    Design d = design(names::scene::Level7, 7,
                      "a glowing foundry hall with the first pendulum gauntlets.");
    d.theme.halls = {
        hallColours({0.18f, 0.1f, 0.06f}, {0.34f, 0.18f, 0.1f}, {1, 0.6f, 0.3f}, {1, 0.4f, 0.1f}),
        hallColours({0.2f, 0.08f, 0.06f}, {0.4f, 0.14f, 0.1f}, {1, 0.5f, 0.35f}, {1, 0.25f, 0.1f})};
    d.theme.shell = Shell::Hall;
    d.theme.look.sky = {0.1f, 0.04f, 0.02f};
    d.theme.look.ambient = {0.7f, 0.45f, 0.3f};
    d.theme.look.ground = {0.3f, 0.12f, 0.05f};
    d.theme.look.fogStart = 24;
    d.theme.look.fogEnd = 100;
    d.theme.look.keyColor = {1, 0.7f, 0.45f};
    d.theme.look.keyIntensity = 0.55;
    d.theme.accent = {1, 0.55f, 0.2f};
    d.theme.music = drive;
    d.pace = {{0.28, 0.31, 0.34, 0.37, 0.4, 0.43}, 0.002, 30, 2, 5, 0, 4};
    d.rooms = {K::Gallery,   K::Pendulums, K::Shelves,  K::Slalom,
               K::Pendulums, K::Colonnade, K::Pendulums};
    out.push_back(d);
  }
  {  // Level 8: an orchard of pods at night.
    Design d = design(names::scene::Level8, 8,
                      "a violet night orchard of bobbing pods under the open sky.");
    d.theme.halls = {
        hallColours({0.1f, 0.08f, 0.16f}, {0.3f, 0.2f, 0.44f}, {0.85f, 0.7f, 1}, {0.7f, 0.4f, 1}),
        hallColours({0.08f, 0.12f, 0.12f}, {0.2f, 0.36f, 0.3f}, {0.7f, 1, 0.8f}, {0.4f, 1, 0.6f})};
    d.theme.shell = Shell::Open;
    d.theme.look.sky = {0.08f, 0.05f, 0.14f};
    d.theme.look.ambient = {0.5f, 0.45f, 0.7f};
    d.theme.look.fogStart = 30;
    d.theme.look.fogEnd = 120;
    d.theme.look.keyColor = {0.7f, 0.7f, 1};
    d.theme.look.keyRotation = {35, 30, 0};
    d.theme.accent = {0.75f, 0.5f, 1};
    d.theme.music = calm;
    d.pace = {{0.29, 0.32, 0.35, 0.38, 0.41, 0.44}, 0.002, 30, 2, 5, 0, 4};
    d.rooms = {K::PodField, K::Gallery, K::PodField, K::Colonnade,
               K::PodField, K::Slalom,  K::PodField};
    out.push_back(d);
  }
  {  // Level 9: a rope works: hung crates and lanterns in timber frames.
    Design d = design(names::scene::Level9, 9,
                      "timber frames and rope-hung crates and lanterns in lamplight.");
    d.theme.halls = {hallColours({0.2f, 0.14f, 0.08f}, {0.45f, 0.32f, 0.18f}, {1, 0.85f, 0.55f},
                                 {1, 0.7f, 0.3f}),
                     hallColours({0.16f, 0.12f, 0.1f}, {0.38f, 0.28f, 0.22f}, {1, 0.75f, 0.5f},
                                 {0.95f, 0.55f, 0.25f})};
    d.theme.shell = Shell::Ribs;
    d.theme.look.sky = {0.06f, 0.04f, 0.02f};
    d.theme.look.ambient = {0.65f, 0.5f, 0.35f};
    d.theme.look.fogEnd = 105;
    d.theme.look.keyColor = {1, 0.85f, 0.6f};
    d.theme.accent = {1, 0.75f, 0.35f};
    d.theme.music = drive;
    d.pace = {{0.3, 0.33, 0.36, 0.39, 0.42, 0.45}, 0.002, 30, 2, 5, 0, 4};
    d.rooms = {K::RopeHall, K::Shelves,      K::RopeHall, K::Slalom,
               K::RopeHall, K::PlatformYard, K::RopeHall};
    out.push_back(d);
  }
  {  // Level 11: a depot of canisters, pods and pendulums: force props in numbers.
    Design d = design(names::scene::Level11, 11,
                      "a yellow-and-steel depot of canisters, glow boxes and swinging loads.");
    d.theme.halls = {hallColours({0.16f, 0.16f, 0.14f}, {0.36f, 0.34f, 0.26f}, {1, 0.95f, 0.6f},
                                 {1, 0.85f, 0.1f}),
                     hallColours({0.12f, 0.12f, 0.14f}, {0.28f, 0.28f, 0.32f}, {1, 0.9f, 0.5f},
                                 {1, 0.6f, 0.05f})};
    d.theme.shell = Shell::Hall;
    d.theme.look.sky = {0.05f, 0.05f, 0.04f};
    d.theme.look.ambient = {0.6f, 0.6f, 0.5f};
    d.theme.look.fogEnd = 110;
    d.theme.look.keyColor = {1, 0.95f, 0.75f};
    d.theme.look.keyIntensity = 0.6;
    d.theme.accent = {1, 0.85f, 0.15f};
    d.theme.music = drive;
    d.pace = {{0.32, 0.35, 0.38, 0.41, 0.44, 0.47}, 0.002, 30, 2, 6, 1, 4};
    d.rooms = {K::ForceDepot, K::Slalom,   K::ForceDepot, K::Pendulums,
               K::ForceDepot, K::PodField, K::ForceDepot};
    out.push_back(d);
  }
  {  // Level 12: a neon spiral: the camera rolls.
    Design d =
        design(names::scene::Level12, 12, "a magenta neon tube where the flight rolls over.");
    d.theme.halls = {
        hallColours({0.1f, 0.02f, 0.1f}, {0.3f, 0.06f, 0.3f}, {1, 0.5f, 1}, {1, 0.2f, 0.9f}),
        hallColours({0.04f, 0.04f, 0.12f}, {0.12f, 0.1f, 0.36f}, {0.6f, 0.6f, 1}, {0.3f, 0.4f, 1})};
    d.theme.shell = Shell::Tunnel;
    d.theme.look.sky = {0.05f, 0.0f, 0.06f};
    d.theme.look.ambient = {0.6f, 0.35f, 0.65f};
    d.theme.look.fogStart = 20;
    d.theme.look.fogEnd = 95;
    d.theme.look.keyColor = {1, 0.6f, 1};
    d.theme.accent = {1, 0.3f, 0.9f};
    d.theme.music = neon;
    d.pace = {{0.33, 0.36, 0.39, 0.42, 0.45, 0.48}, 0.002, 30, 1, 6, 1, 4};
    d.rooms = {K::RollTunnel, K::Gallery,      K::RollTunnel, K::Pendulums,
               K::RollTunnel, K::PlatformYard, K::RollTunnel};
    out.push_back(d);
  }
  {  // Level 13: a night market hall: a bit of everything.
    Design d = design(names::scene::Level13, 13,
                      "a crowded night-market hall of every trick so far, quicker.");
    d.theme.halls = {
        hallColours({0.14f, 0.06f, 0.04f}, {0.4f, 0.12f, 0.1f}, {1, 0.55f, 0.4f}, {1, 0.3f, 0.2f}),
        hallColours({0.04f, 0.12f, 0.1f}, {0.1f, 0.34f, 0.28f}, {0.6f, 1, 0.85f}, {0.2f, 1, 0.7f}),
        hallColours({0.12f, 0.1f, 0.04f}, {0.38f, 0.3f, 0.1f}, {1, 0.9f, 0.5f}, {1, 0.8f, 0.2f})};
    d.theme.shell = Shell::Ribs;
    d.theme.look.sky = {0.03f, 0.03f, 0.05f};
    d.theme.look.ambient = {0.55f, 0.5f, 0.5f};
    d.theme.look.fogEnd = 100;
    d.theme.accent = {1, 0.45f, 0.3f};
    d.theme.music = neon;
    d.pace = {{0.34, 0.37, 0.4, 0.43, 0.46, 0.5}, 0.002, 30, 2, 6, 0, 4.5f};
    d.rooms = {K::PlatformYard, K::RopeHall, K::PodField,  K::ForceDepot,
               K::Pendulums,    K::Slalom,   K::RollTunnel};
    out.push_back(d);
  }
  {  // Level 15: a glacier under thick white fog.
    Design d = design(names::scene::Level15, 15,
                      "an icy glacier run in thick white fog: gauntlets at speed.");
    d.theme.halls = {
        hallColours({0.6f, 0.7f, 0.78f}, {0.7f, 0.82f, 0.92f}, {0.9f, 0.97f, 1}, {0.4f, 0.8f, 1}),
        hallColours({0.55f, 0.62f, 0.72f}, {0.62f, 0.74f, 0.88f}, {0.85f, 0.95f, 1},
                    {0.6f, 0.9f, 1})};
    d.theme.shell = Shell::Open;
    d.theme.look.sky = {0.78f, 0.86f, 0.92f};
    d.theme.look.ambient = {0.85f, 0.9f, 1};
    d.theme.look.ground = {0.5f, 0.55f, 0.6f};
    d.theme.look.ambientIntensity = 0.85;
    d.theme.look.fogStart = 14;
    d.theme.look.fogEnd = 80;
    d.theme.look.keyColor = {0.9f, 0.95f, 1};
    d.theme.look.keyIntensity = 0.7;
    d.theme.accent = {0.4f, 0.8f, 1};
    d.theme.gate = {0.3f, 0.7f, 1};
    d.theme.music = neon;
    d.pace = {{0.36, 0.39, 0.42, 0.45, 0.48, 0.52}, 0.002, 30, 2, 6, 1, 5};
    d.rooms = {K::Pendulums,  K::Slalom,    K::PodField,     K::RollTunnel,
               K::ForceDepot, K::Pendulums, K::PlatformYard, K::Slalom};
    out.push_back(d);
  }
  {  // Level 16: the core: red and black, fastest, the whole repertoire.
    Design d = design(names::scene::Level16, 16,
                      "the red core: the fastest run, every obstacle and a roll.");
    d.theme.halls = {hallColours({0.08f, 0.02f, 0.02f}, {0.3f, 0.04f, 0.04f}, {1, 0.35f, 0.25f},
                                 {1, 0.1f, 0.05f}),
                     hallColours({0.04f, 0.04f, 0.04f}, {0.16f, 0.14f, 0.14f}, {1, 0.6f, 0.4f},
                                 {1, 0.3f, 0.1f})};
    d.theme.shell = Shell::Ribs;
    d.theme.look.sky = {0.06f, 0.0f, 0.0f};
    d.theme.look.ambient = {0.6f, 0.3f, 0.28f};
    d.theme.look.ground = {0.25f, 0.05f, 0.05f};
    d.theme.look.fogStart = 20;
    d.theme.look.fogEnd = 90;
    d.theme.look.keyColor = {1, 0.45f, 0.35f};
    d.theme.look.keyIntensity = 0.5;
    d.theme.accent = {1, 0.25f, 0.15f};
    d.theme.gate = {1, 0.3f, 0.2f};
    d.theme.music = drive;
    d.pace = {{0.38, 0.41, 0.44, 0.47, 0.5, 0.54}, 0.002, 30, 2, 7, 0, 5};
    d.rooms = {K::Pendulums,  K::RollTunnel, K::PodField,  K::RopeHall,
               K::ForceDepot, K::Slalom,     K::Pendulums, K::PlatformYard};
    out.push_back(d);
  }
  return out;
}

}  // namespace

std::vector<CampaignTBScene> makeCampaignTBLevels() {
  std::vector<CampaignTBScene> scenes;
  for (const Design& d : designs()) scenes.push_back({std::string(d.scene), build(d)});
  return scenes;
}

}  // namespace levelgen
