/*
 * Turns a table of level descriptions into complete course scenes, each returned with its scene
 * name. The table gives each level a theme, a pace and a list of room kinds. For each entry the
 * builder sets up the environment, the camera rig, the streamed room modules and the HUD, then
 * hands them over together to become one scene. Gate, streaming and rig all take their positions
 * from the same small helpers for room start, level length and recentring, so a change to one of
 * those formulas moves them together. The flight is shifted back once, halfway through the rooms,
 * and distances beyond that point have to allow for it.
 */
#include "CampaignTBLevels.h"

#include <cstddef>

#include "CampaignTBRooms.h"
#include "CourseKit.h"
#include "CourseLevel.h"
#include "Hud.h"
#include "MenuCatalogue.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

using namespace tb;

// How a level looks and sounds. The accent goes to the HUD, the gate colour becomes the glow of
// the finish gate, and the sky inside the look is used twice, once for the environment and once
// for the camera rig.
struct Theme {
  // Needs at least one entry: the count is the divisor when a room picks its palette, and the
  // finish gate reads the first entry directly.
  std::vector<Palette> halls;  // cycled room by room
  Shell shell = Shell::Hall;
  Look look;
  glm::vec3 accent{0.35f, 0.9f, 1};
  std::string music;
  // Only levels 15 and 16 set their own; the other levels keep this default.
  glm::vec3 gate{1, 0.8f, 0.4f};
};

// How a level plays. The table fills it by field name and leaves out what keeps its default, and
// such initialisers must follow the declaration order, so moving a field here means moving it in
// the table too.
struct Pace {
  // The first speed applies from the start and has no distance mark, so six speeds give five
  // marks, at rooms 1 to 5 counted from zero. The rooms after that add no further stage.
  std::vector<double> maxSpeed;  // one per stage; a stage starts at each room until they run out
  double speedUp = 0.002;
  // The budget reaches both the camera rig and the HUD from this one field, which keeps the two in
  // agreement.
  int budget = 30, addPyramide = 2, deleteCollision = 5;
  int extraGlass = 0;  // low glass per room beside the line
  float rollSpeed = 4;
  int linePods = 0;    // pods across the flight line per room
  int delObjects = 1;  // seconds a shot on a crate costs
};

// One row of the level table. The scene and the number are set separately but must name the same
// level: the scene finds the next level in the catalogue, while the number gives the title and the
// level index.
struct Design {
  std::string_view scene;
  int number = 0;  // "Level N": catalogue index N - 1
  std::string comment;
  Theme theme;
  Pace pace;
  std::vector<RoomKind> rooms;
};

// After the last room's finish line the camera coasts to a stop well inside the room.
constexpr float kRunOut = 40;

// Room k counts from zero, and its start is measured as if no recentring had happened. Code that
// needs a camera position after the shift has to subtract the recentring distance itself.
float roomStart(const RoomSize& size, int k) {
  return kFirstRoomZ + size.length * static_cast<float>(k);
}

// The finish line lies 40 units before the end of the last room, cut to a whole number. The rig's
// length and the gate's position both come from here, so the run ends where the gate stands.
int levelLength(const Design& d, const RoomSize& size) {
  return static_cast<int>(size.length * static_cast<float>(d.rooms.size()) + kFirstRoomZ - kRunOut);
}

Json levelGate(const Design& d, const RoomSize& size) {
  // The line leaves 40 units of room behind it, and the wall depth of 48 covers those and 8 more.
  // The whole-number length is converted back to float here, so the gate gets the same rounded
  // value as the rig.
  return finishGate({.z = static_cast<float>(levelLength(d, size)),
                     .height = size.height,
                     .halfWidth = size.halfWidth,
                     .glow = d.theme.gate,
                     .wallDepth = kRunOut + 8,
                     .wallColour = color(d.theme.halls[0].wall)});
}

// The zero-based middle room, rounded down: 7 rooms give room 3, and 8 give room 4. A course of a
// single room would give 0 and so a shift of nothing.
int recentreRoom(const Design& d) {
  return static_cast<int>(d.rooms.size()) / 2;
}

// The shift equals as many rooms as lie before the recentring room. The room length loses its
// fraction before the multiplication, so the shift matches whole rooms exactly only while that
// length is a whole number.
int recentreDistance(const Design& d, const RoomSize& size) {
  return static_cast<int>(size.length) * recentreRoom(d);
}

// Builds the rooms as streamed modules. One placer and one set of props serve the whole level, so
// the callback has to finish with a room's objects before the next room begins.
Json modules(const Design& d, const RoomSize& size) {
  Placer placer;
  placer.ceiling = size.height;
  Props props;
  const int rooms = static_cast<int>(d.rooms.size());
  Streaming stream;
  stream.rooms = rooms;
  stream.roomLength = size.length;
  stream.recentreRoom = recentreRoom(d);
  // The shift happens in the middle of the recentring room, half a room away from either end. With
  // 7 rooms of length L the camera is 3.5 L past the first room's start and moves back by 3 L,
  // which puts it 0.5 L past it. The speed marks in the run setup repeat this formula, so the two
  // must change together.
  stream.recentreZ = roomStart(size, stream.recentreRoom) + size.length * 0.5f;
  stream.recentreDistance = recentreDistance(d, size);
  return streamedModules(stream, [&](Json& m, int i) {
    // With two palettes, rooms 0, 2, 4 and 6 take the first and rooms 1, 3 and 5 the second. Level
    // 13 has three, so there rooms 0, 3 and 6 share one.
    const Palette& p = d.theme.halls[static_cast<std::size_t>(i) % d.theme.halls.size()];
    RoomSite site{
        placer,           props,          p, size, i, roomStart(size, i), d.pace.extraGlass,
        d.pace.rollSpeed, d.pace.linePods};
    child(m, roomShell(site, d.theme.shell));
    furnishRoom(site, d.rooms[static_cast<std::size_t>(i)]);
    // Has to follow the furnishing, which is what fills the placer, and to come before the next
    // room, or the objects would end up in another room's module.
    movePlaced(placer.objects, m);
    // The gate belongs to the last room's module because the finish line lies inside that room, so
    // it is streamed together with it.
    if (i == rooms - 1) child(m, levelGate(d, size));
  });
}

// Collects what the camera rig needs from the design and the room size. Speeds and distance marks
// are two parallel lists, with the marks one shorter as the first stage needs none.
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
  // The same point at which the streaming recentres the course, in distances from before the
  // shift. Room starts beyond it are reached only after the camera has been moved back.
  const float shiftAt = roomStart(size, recentreRoom(d)) + size.length * 0.5f;
  // Stops at whichever list is shorter, so surplus speeds get no mark beyond the last room. A
  // design with a single speed leaves the mark list empty.
  for (std::size_t k = 1; k < d.pace.maxSpeed.size() && k < d.rooms.size(); ++k) {
    const float z = roomStart(size, static_cast<int>(k));
    // With 7 rooms of length L the shift is 3 L and comes at 3.5 L, counted from the first room's
    // start. Rooms 1 to 3 keep their marks of L, 2 L and 3 L, while rooms 4 and 5 become L and 2
    // L. The list is therefore not ascending, and its order carries the meaning: sorting it would
    // mix up the stages.
    r.distanceActivate.push_back(
        static_cast<int>(z > shiftAt ? z - static_cast<float>(recentreDistance(d, size)) : z));
  }
  r.speedUp = d.pace.speedUp;
  // The full length of the course, without the recentring distance taken off, unlike the later
  // marks above.
  r.length = levelLength(d, size);
  r.addPyramide = d.pace.addPyramide;
  r.deleteCollision = d.pace.deleteCollision;
  r.budget = d.pace.budget;
  r.delObjects = d.pace.delObjects;
  return r;
}

// Next opens the level after this one in the catalogue (a reserve level in between included),
// so a level not built yet is never named; after the last one it goes back to the menu.
std::string nextLevel(std::string_view scene) {
  const auto levels = menuCatalogue();
  // The following entry's index. For the last level it equals the catalogue's size, which the
  // check below turns into the menu scene.
  const auto next = static_cast<std::size_t>(cataloguePosition(scene)) + 1;
  return next < levels.size() ? levels[next].scene : std::string(kMenuScene);
}

// Assembles one level. The parts are filled independently of each other, and only the last call,
// which turns them into the scene, needs them all in place.
Json build(const Design& d) {
  // Default dimensions, shared by all levels. The rig and the modules receive this same object, so
  // camera height, walls and distances fit each other; giving one level its own size means passing
  // it to both.
  const RoomSize size;
  CourseScene level;
  level.comment =
      "Level " + std::to_string(d.number) + " (written by tools/levelgen): " + d.comment;
  level.environment = environment(d.theme.look);
  level.rig = cameraRig(runSetup(d, size));
  level.lastPlayed = std::string(d.scene);
  level.modules = modules(d, size);
  // A reference, so the assignments below fill the level's own HUD settings and not a copy.
  HudSetup& hud = level.hud;
  hud.title = "Level " + std::to_string(d.number);
  hud.scene = std::string(d.scene);
  hud.nextScene = nextLevel(d.scene);
  hud.menuScene = std::string(kMenuScene);
  hud.accent = d.theme.accent;
  hud.budget = d.pace.budget;
  hud.music = d.theme.music;
  return courseScene(level);
}

// The level table, in playing order. Numbers 10 and 14 are absent because those are reserve
// levels, built elsewhere. Each row has six speeds; the rows have seven rooms, except levels 15
// and 16 with eight. Both the first and the last speed rise from row to row, from 0.24 and 0.38 in
// level 5 to 0.38 and 0.54 in level 16, so a new row should fit between its neighbours.
std::vector<Design> designs() {
  using K = RoomKind;
  // Three tracks serve the ten levels: this one plays in 5, 6 and 8, the next in 7, 9, 11 and 16,
  // and the last in 12, 13 and 15.
  const std::string calm = "sounds/campaign_glasshouse_music.wav";
  const std::string drive = "sounds/campaign_foundry_music.wav";
  const std::string neon = "sounds/campaign_neon_music.wav";
  return {
      // Level 5: a greenhouse under a pale sky: slow, glass everywhere, nothing in the way.
      {.scene = names::scene::Level5,
       .number = 5,
       .comment = "a slow greenhouse flight under an open sky, glass everywhere.",
       .theme =
           {.halls = {{{0.2f, 0.3f, 0.22f}, {0.5f, 0.7f, 0.55f}, {0.9f, 1, 0.85f}, {0.5f, 1, 0.6f}},
                      {{0.24f, 0.3f, 0.2f}, {0.6f, 0.72f, 0.5f}, {1, 1, 0.8f}, {0.8f, 1, 0.4f}}},
            .shell = Shell::Open,
            .look = {.sky = {0.55f, 0.72f, 0.7f},
                     .ambient = {0.8f, 0.95f, 0.85f},
                     .ambientIntensity = 0.9,
                     .fogStart = 40,
                     .fogEnd = 150,
                     .keyColor = {1, 0.97f, 0.85f},
                     .keyIntensity = 0.8},
            .accent = {0.5f, 1, 0.6f},
            .music = calm},
       .pace = {.maxSpeed = {0.24, 0.27, 0.3, 0.33, 0.36, 0.38}, .addPyramide = 1, .extraGlass = 2},
       .rooms = {K::Gallery, K::Colonnade, K::Gallery, K::Shelves, K::Colonnade, K::Gallery,
                 K::Shelves}},
      // Level 6: an aqueduct tube: platforms carry the glass.
      {.scene = names::scene::Level6,
       .number = 6,
       .comment = "an aqueduct tube in blue and teal; glass rides moving platforms.",
       .theme =
           {.halls =
                {{{0.08f, 0.18f, 0.24f}, {0.14f, 0.3f, 0.4f}, {0.6f, 0.9f, 1}, {0.2f, 0.8f, 1}},
                 {{0.06f, 0.2f, 0.2f}, {0.12f, 0.34f, 0.34f}, {0.6f, 1, 0.9f}, {0.1f, 1, 0.8f}}},
            .shell = Shell::Tunnel,
            .look = {.sky = {0.02f, 0.06f, 0.1f},
                     .ambient = {0.4f, 0.6f, 0.8f},
                     .fogEnd = 110,
                     .keyColor = {0.6f, 0.85f, 1}},
            .accent = {0.3f, 0.85f, 1},
            .music = calm},
       .pace = {.maxSpeed = {0.26, 0.29, 0.32, 0.35, 0.38, 0.41}, .budget = 40, .addPyramide = 1},
       .rooms = {K::Colonnade, K::PlatformYard, K::Gallery, K::Slalom, K::PlatformYard,
                 K::Colonnade, K::PlatformYard}},
      // Level 7: a foundry: the first pendulum gauntlets.
      {.scene = names::scene::Level7,
       .number = 7,
       .comment = "a glowing foundry hall with the first pendulum gauntlets.",
       .theme =
           {.halls =
                {{{0.18f, 0.1f, 0.06f}, {0.34f, 0.18f, 0.1f}, {1, 0.6f, 0.3f}, {1, 0.4f, 0.1f}},
                 {{0.2f, 0.08f, 0.06f}, {0.4f, 0.14f, 0.1f}, {1, 0.5f, 0.35f}, {1, 0.25f, 0.1f}}},
            .shell = Shell::Hall,
            .look = {.sky = {0.1f, 0.04f, 0.02f},
                     .ambient = {0.7f, 0.45f, 0.3f},
                     .ground = {0.3f, 0.12f, 0.05f},
                     .fogStart = 24,
                     .fogEnd = 100,
                     .keyColor = {1, 0.7f, 0.45f},
                     .keyIntensity = 0.55},
            .accent = {1, 0.55f, 0.2f},
            .music = drive},
       .pace = {.maxSpeed = {0.28, 0.31, 0.34, 0.37, 0.4, 0.43}, .delObjects = 2},
       .rooms = {K::Gallery, K::Pendulums, K::Shelves, K::Slalom, K::Pendulums, K::Colonnade,
                 K::Pendulums}},
      // Level 8: an orchard of pods at night.
      {.scene = names::scene::Level8,
       .number = 8,
       .comment = "a violet night orchard of bobbing pods under the open sky.",
       .theme =
           {.halls =
                {{{0.1f, 0.08f, 0.16f}, {0.3f, 0.2f, 0.44f}, {0.85f, 0.7f, 1}, {0.7f, 0.4f, 1}},
                 {{0.08f, 0.12f, 0.12f}, {0.2f, 0.36f, 0.3f}, {0.7f, 1, 0.8f}, {0.4f, 1, 0.6f}}},
            .shell = Shell::Open,
            .look = {.sky = {0.08f, 0.05f, 0.14f},
                     .ambient = {0.5f, 0.45f, 0.7f},
                     .fogStart = 30,
                     .fogEnd = 120,
                     .keyColor = {0.7f, 0.7f, 1},
                     .keyRotation = {35, 30, 0}},
            .accent = {0.75f, 0.5f, 1},
            .music = calm},
       .pace = {.maxSpeed = {0.29, 0.32, 0.35, 0.38, 0.41, 0.44},
                .budget = 35,
                .deleteCollision = 6,
                .linePods = 1,
                .delObjects = 2},
       .rooms = {K::PodField, K::Gallery, K::PodField, K::Colonnade, K::PodField, K::Slalom,
                 K::PodField}},
      // Level 9: a rope works: hung crates and lanterns in timber frames.
      {.scene = names::scene::Level9,
       .number = 9,
       .comment = "timber frames and rope-hung crates and lanterns in lamplight.",
       .theme = {.halls = {{{0.2f, 0.14f, 0.08f},
                            {0.45f, 0.32f, 0.18f},
                            {1, 0.85f, 0.55f},
                            {1, 0.7f, 0.3f}},
                           {{0.16f, 0.12f, 0.1f},
                            {0.38f, 0.28f, 0.22f},
                            {1, 0.75f, 0.5f},
                            {0.95f, 0.55f, 0.25f}}},
                 .shell = Shell::Ribs,
                 .look = {.sky = {0.06f, 0.04f, 0.02f},
                          .ambient = {0.65f, 0.5f, 0.35f},
                          .fogEnd = 105,
                          .keyColor = {1, 0.85f, 0.6f}},
                 .accent = {1, 0.75f, 0.35f},
                 .music = drive},
       .pace = {.maxSpeed = {0.3, 0.33, 0.36, 0.39, 0.42, 0.45}, .budget = 45, .linePods = 1},
       .rooms = {K::RopeHall, K::Shelves, K::RopeHall, K::Slalom, K::RopeHall, K::PlatformYard,
                 K::RopeHall}},
      // Level 11: a depot of canisters, pods and pendulums: force props in numbers.
      {.scene = names::scene::Level11,
       .number = 11,
       .comment = "a yellow-and-steel depot of canisters, glow boxes and swinging loads.",
       .theme =
           {.halls =
                {{{0.16f, 0.16f, 0.14f}, {0.36f, 0.34f, 0.26f}, {1, 0.95f, 0.6f}, {1, 0.85f, 0.1f}},
                 {{0.12f, 0.12f, 0.14f}, {0.28f, 0.28f, 0.32f}, {1, 0.9f, 0.5f}, {1, 0.6f, 0.05f}}},
            .shell = Shell::Hall,
            .look = {.sky = {0.05f, 0.05f, 0.04f},
                     .ambient = {0.6f, 0.6f, 0.5f},
                     .fogEnd = 110,
                     .keyColor = {1, 0.95f, 0.75f},
                     .keyIntensity = 0.6},
            .accent = {1, 0.85f, 0.15f},
            .music = drive},
       .pace = {.maxSpeed = {0.32, 0.35, 0.38, 0.41, 0.44, 0.47},
                .budget = 46,
                .deleteCollision = 6,
                .linePods = 1},
       .rooms = {K::ForceDepot, K::Slalom, K::ForceDepot, K::Pendulums, K::ForceDepot, K::PodField,
                 K::ForceDepot}},
      // Level 12: a neon spiral: the camera rolls.
      {.scene = names::scene::Level12,
       .number = 12,
       .comment = "a magenta neon tube where the flight rolls over.",
       .theme =
           {.halls =
                {{{0.1f, 0.02f, 0.1f}, {0.3f, 0.06f, 0.3f}, {1, 0.5f, 1}, {1, 0.2f, 0.9f}},
                 {{0.04f, 0.04f, 0.12f}, {0.12f, 0.1f, 0.36f}, {0.6f, 0.6f, 1}, {0.3f, 0.4f, 1}}},
            .shell = Shell::Tunnel,
            .look = {.sky = {0.05f, 0.0f, 0.06f},
                     .ambient = {0.6f, 0.35f, 0.65f},
                     .fogStart = 20,
                     .fogEnd = 95,
                     .keyColor = {1, 0.6f, 1}},
            .accent = {1, 0.3f, 0.9f},
            .music = neon},
       .pace = {.maxSpeed = {0.33, 0.36, 0.39, 0.42, 0.45, 0.48},
                .addPyramide = 1,
                .deleteCollision = 6,
                .extraGlass = 2},
       .rooms = {K::RollTunnel, K::Gallery, K::RollTunnel, K::Pendulums, K::RollTunnel,
                 K::PlatformYard, K::RollTunnel}},
      // Level 13: a night market hall: a bit of everything.
      {.scene = names::scene::Level13,
       .number = 13,
       .comment = "a crowded night-market hall of every trick so far, quicker.",
       .theme =
           {.halls =
                {{{0.14f, 0.06f, 0.04f}, {0.4f, 0.12f, 0.1f}, {1, 0.55f, 0.4f}, {1, 0.3f, 0.2f}},
                 {{0.04f, 0.12f, 0.1f}, {0.1f, 0.34f, 0.28f}, {0.6f, 1, 0.85f}, {0.2f, 1, 0.7f}},
                 {{0.12f, 0.1f, 0.04f}, {0.38f, 0.3f, 0.1f}, {1, 0.9f, 0.5f}, {1, 0.8f, 0.2f}}},
            .shell = Shell::Ribs,
            .look = {.sky = {0.03f, 0.03f, 0.05f}, .ambient = {0.55f, 0.5f, 0.5f}, .fogEnd = 100},
            .accent = {1, 0.45f, 0.3f},
            .music = neon},
       .pace = {.maxSpeed = {0.34, 0.37, 0.4, 0.43, 0.46, 0.5},
                .rollSpeed = 4.5f,
                .linePods = 1,
                .delObjects = 2},
       .rooms = {K::PlatformYard, K::RopeHall, K::PodField, K::ForceDepot, K::Pendulums, K::Slalom,
                 K::RollTunnel}},
      // Level 15: a glacier under thick white fog.
      {.scene = names::scene::Level15,
       .number = 15,
       .comment = "an icy glacier run in thick white fog: gauntlets at speed.",
       .theme = {.halls = {{{0.6f, 0.7f, 0.78f},
                            {0.7f, 0.82f, 0.92f},
                            {0.9f, 0.97f, 1},
                            {0.4f, 0.8f, 1}},
                           {{0.55f, 0.62f, 0.72f},
                            {0.62f, 0.74f, 0.88f},
                            {0.85f, 0.95f, 1},
                            {0.6f, 0.9f, 1}}},
                 .shell = Shell::Open,
                 .look = {.sky = {0.78f, 0.86f, 0.92f},
                          .ambient = {0.85f, 0.9f, 1},
                          .ground = {0.5f, 0.55f, 0.6f},
                          .ambientIntensity = 0.85,
                          .fogStart = 14,
                          .fogEnd = 80,
                          .keyColor = {0.9f, 0.95f, 1},
                          .keyIntensity = 0.7},
                 .accent = {0.4f, 0.8f, 1},
                 .music = neon,
                 .gate = {0.3f, 0.7f, 1}},
       .pace = {.maxSpeed = {0.36, 0.39, 0.42, 0.45, 0.48, 0.52},
                .budget = 40,
                .rollSpeed = 5,
                .linePods = 1},
       .rooms = {K::Pendulums, K::Slalom, K::PodField, K::RollTunnel, K::ForceDepot, K::Pendulums,
                 K::PlatformYard, K::Slalom}},
      // Level 16: the core: red and black, fastest, the whole repertoire.
      {.scene = names::scene::Level16,
       .number = 16,
       .comment = "the red core: the fastest run, every obstacle and a roll.",
       .theme =
           {.halls =
                {{{0.08f, 0.02f, 0.02f}, {0.3f, 0.04f, 0.04f}, {1, 0.35f, 0.25f}, {1, 0.1f, 0.05f}},
                 {{0.04f, 0.04f, 0.04f}, {0.16f, 0.14f, 0.14f}, {1, 0.6f, 0.4f}, {1, 0.3f, 0.1f}}},
            .shell = Shell::Ribs,
            .look = {.sky = {0.06f, 0.0f, 0.0f},
                     .ambient = {0.6f, 0.3f, 0.28f},
                     .ground = {0.25f, 0.05f, 0.05f},
                     .fogStart = 20,
                     .fogEnd = 90,
                     .keyColor = {1, 0.45f, 0.35f},
                     .keyIntensity = 0.5},
            .accent = {1, 0.25f, 0.15f},
            .music = drive,
            .gate = {1, 0.3f, 0.2f}},
       .pace = {.maxSpeed = {0.38, 0.41, 0.44, 0.47, 0.5, 0.54},
                .deleteCollision = 6,
                .rollSpeed = 5,
                .linePods = 1},
       .rooms = {K::Pendulums, K::RollTunnel, K::PodField, K::RopeHall, K::ForceDepot, K::Slalom,
                 K::Pendulums, K::PlatformYard}},
  };
}

}  // namespace

std::vector<CampaignTBScene> makeCampaignTBLevels() {
  std::vector<CampaignTBScene> scenes;
  // The scene name is copied into a string because the design only holds a view of it. The table
  // itself is a temporary that lives until the loop ends, so nothing may keep a reference to a
  // design after that.
  for (const Design& d : designs()) scenes.push_back({std::string(d.scene), build(d)});
  return scenes;
}

}  // namespace levelgen
