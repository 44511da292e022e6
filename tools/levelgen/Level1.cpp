#include "Level1.h"

#include <array>
#include <string>
#include <string_view>

#include "Hud.h"
#include "MenuCatalogue.h"
#include "Templates.h"
#include "names/Layers.h"
#include "names/Resources.h"
#include "names/SaveKeys.h"
#include "names/Tags.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

constexpr int kLevelIndex = 0;  // Level1's place in the catalogue
constexpr int kRooms = 9;
constexpr float kRoomLength = 130;
constexpr float kFirstRoomZ = -10;
constexpr float kHalfWidth = 7;
constexpr float kHeight = 8;
constexpr float kTileLength = 26;
constexpr float kCameraHeight = 2.4f;
constexpr int kBlastPool = 6;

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

Json color(const glm::vec3& c, float a = 1) {
  return rgba(c.x, c.y, c.z, a);
}

Json box(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
         const Json& col, bool collider, const std::string& mesh = "box") {
  Json o = object(name);
  at(o, position);
  o["scale"] = vec(scale);
  Json r = component("MeshRenderer");
  r["mesh"] = mesh;
  r["color"] = col;
  add(o, r);
  if (collider) add(o, component("BoxCollider"));
  return o;
}

Json glowBox(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
             const glm::vec3& c) {
  Json o = object(name);
  at(o, position);
  o["scale"] = vec(scale);
  Json r = component("MeshRenderer");
  r["mesh"] = "box";
  r["shading"] = "unlit";
  r["color"] = color(c);
  r["emission"] = color(c);
  add(o, r);
  return o;
}

Json pointLight(const std::string& name, const glm::vec3& position, const glm::vec3& c,
                float intensity, float range) {
  Json o = object(name);
  at(o, position);
  Json l = component("Light");
  l["lightType"] = "point";
  l["color"] = color(c);
  l["intensity"] = intensity;
  l["range"] = range;
  add(o, l);
  return o;
}

Json bankOverride(const std::string& path, const std::string& type) {
  Json o = Json::object();
  if (!path.empty()) o["path"] = path;
  o["type"] = type;
  o["field"] = "AudioManager";
  o["value"] = "audio";
  return o;
}

// Floors, walls and ceilings in tiles, light strips, columns, lamps and the door frame.
Json room(int index) {
  const Palette& p = kPalettes[static_cast<std::size_t>(index)];
  const float z0 = kFirstRoomZ + kRoomLength * static_cast<float>(index);
  Json r = object("Room " + std::to_string(index + 1));
  at(r, {0, 0, z0});
  // One collider each for floor, walls and ceiling; the tiles only draw.
  Json shell = object("Shell");
  auto solid = [&](const char* name, const glm::vec3& c, const glm::vec3& size) {
    Json s = object(name);
    at(s, c);
    Json b = component("BoxCollider");
    b["size"] = vec(size);
    add(s, b);
    child(shell, s);
  };
  const float mid = kRoomLength * 0.5f;
  solid("Floor", {0, -0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kRoomLength});
  solid("Ceiling", {0, kHeight + 0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kRoomLength});
  solid("Wall L", {-kHalfWidth - 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, kRoomLength});
  solid("Wall R", {kHalfWidth + 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, kRoomLength});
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

struct Placer {
  Json objects = Json::array();
  int glass = 0, crates = 0, pendulums = 0, pods = 0, boxes = 0, slabs = 0, cubes = 0,
      platforms = 0, pedestals = 0;
};

void pedestal(Placer& s, const glm::vec3& base, float height, const glm::vec3& tint) {
  if (height <= 0) return;
  Json p = box("Pedestal " + std::to_string(++s.pedestals), base + glm::vec3(0, height * 0.5f, 0),
               {1.6f, height, 1.6f}, color(tint), true);
  child(p, glowBox("Rim", {0, 0.5f, 0}, {1.02f, 0.02f, 1.02f}, tint * 2.2f));
  s.objects.push_back(p);
}

// A glass target standing at `base`; returns its id.
std::string glassTarget(Placer& s, const glm::vec3& base, float yaw) {
  const int n = ++s.glass;
  const std::string id = "glass" + std::to_string(n);
  Json g =
      placement(glassTemplate((n - 1) % kGlassVariants), id, "Glass " + std::to_string(n), base);
  g["rotation"] = vec(glm::vec3(0, yaw, 0));
  g["scale"] = vec(glm::vec3(1.5f));
  g["overrides"] = Json::array({bankOverride("Blast", "Explosion")});
  s.objects.push_back(g);
  return id;
}

// A deck that slides along x (or turns about y) once the listener comes within 40 units, with a
// glass target riding on it.
void platformTarget(Placer& s, const glm::vec3& position, bool turning) {
  const int n = ++s.platforms;
  const std::string id = "platform" + std::to_string(n);
  Json p = object("Platform " + std::to_string(n), id);
  p["layer"] = names::layer::IgnoreRay;
  at(p, position);
  Json trigger = component("BoxCollider");
  trigger["isTrigger"] = true;
  trigger["center"] = vec(glm::vec3(-position.x, 0, -40));
  trigger["size"] = vec(glm::vec3(14, 10, 2));
  add(p, trigger);
  Json mover = object(turning ? "Turntable" : "Slider", id + "mover");
  Json deck = box("Deck", {0, 0.1f, 0}, {turning ? 3.4f : 2.2f, 0.2f, turning ? 3.4f : 2.2f},
                  rgba(0.3f, 0.34f, 0.42f), true, turning ? "cylinder" : "box");
  add(deck, [] {
    Json b = component("Rigidbody");
    b["isKinematic"] = true;
    return b;
  }());
  child(deck, glowBox("Glow", {0, -0.6f, 0}, {1.03f, 0.3f, 1.03f}, {0.3f, 0.8f, 1.0f}));
  child(mover, deck);
  child(p, mover);

  const glm::vec3 targetBase = position + glm::vec3(turning ? 1.0f : 0.0f, 0.2f, 0);
  const std::string glass = glassTarget(s, targetBase, 0);
  Json control = component("PlatformControl");
  control["MainObject"] = id + "mover";
  control["Pyramide_on_this"] = glass + "/body";
  if (turning) {
    control["use_rotation"] = true;
    control["r_clip_speed"] = 0.02;
    control["r_clip_Y"] = curve({{0, 0, 0, 0}, {3, 360, 0, 0}});
    control["r_cycles"] = vec(glm::vec3(0, 20, 0));
  } else {
    control["use_transform"] = true;
    control["t_clip_speed"] = 0.02;
    const float sweep = position.x < 0 ? 3.0f : -3.0f;
    control["t_clip_X"] = curve({{0, 0, 0, 0}, {1.4f, sweep, 0, 0}});
    control["t_cycles"] = vec(glm::vec3(30, 0, 0));
  }
  add(p, control);
  s.objects.push_back(p);
}

void crate(Placer& s, const glm::vec3& position, float size) {
  const int n = ++s.crates;
  Json c = placement(names::resource::Crate, "crate" + std::to_string(n),
                     "Crate " + std::to_string(n), position);
  c["scale"] = vec(glm::vec3(size));
  c["rotation"] = vec(glm::vec3(0, 20.0f * static_cast<float>(n % 3), 0));
  c["overrides"] = Json::array({bankOverride("", "SoundCollision")});
  s.objects.push_back(c);
}

void pendulum(Placer& s, float z, bool alongZ) {
  const int n = ++s.pendulums;
  Json p = placement(alongZ ? names::resource::PendulumZ : names::resource::Pendulum,
                     "pendulum" + std::to_string(n), "Pendulum " + std::to_string(n),
                     {0, kHeight - 0.4f, z});
  // Released from the side, so gravity swings it across (or along) the flight.
  p["rotation"] = vec(alongZ ? glm::vec3(50, 0, 0) : glm::vec3(0, 0, 55));
  s.objects.push_back(p);
}

void pod(Placer& s, const glm::vec3& position) {
  const int n = ++s.pods;
  Json p = placement(names::resource::Pod, "pod" + std::to_string(n), "Pod " + std::to_string(n),
                     position);
  p["overrides"] = Json::array({bankOverride("Body", "SoundCollision")});
  s.objects.push_back(p);
}

void prop(Placer& s, std::string_view templ, const std::string& name, const glm::vec3& position,
          const glm::vec3& rotation, const glm::vec3& scale, bool bank) {
  const int n = ++s.boxes;
  Json p = placement(templ, "prop" + std::to_string(n), name, position);
  p["rotation"] = vec(rotation);
  p["scale"] = vec(scale);
  if (bank) p["overrides"] = Json::array({bankOverride("", "SoundCollision")});
  s.objects.push_back(p);
}

Json soundBank() {
  Json bank = object("Audio", "audio");
  Json a = component("AudioCentre");
  auto both = [&](const std::string& field, const std::string& sound) {
    a[field + "_normal"] = "sounds/" + sound + ".wav";
    a[field + "_echo"] = "sounds/" + sound + "_echo.wav";
  };
  a["CrashPyramides_normal"] = Json::array(
      {"sounds/glass_break_1.wav", "sounds/glass_break_2.wav", "sounds/glass_break_3.wav"});
  a["CrashPyramides_echo"] =
      Json::array({"sounds/glass_break_1_echo.wav", "sounds/glass_break_2_echo.wav",
                   "sounds/glass_break_3_echo.wav"});
  a["Explosion_normal"] = Json::array({"sounds/explosion_1.wav", "sounds/explosion_2.wav"});
  a["Explosion_echo"] = Json::array({"sounds/explosion_1_echo.wav", "sounds/explosion_2_echo.wav"});
  both("LosePyramide", "lose_target");
  both("CameraCollision", "camera_collision");
  both("TimeIsUp", "time_is_up");
  both("Slab", "slab_impact");
  both("CameraCollisionEnd", "camera_collision_end");
  both("LessTime", "less_time_tick");
  both("SlabCube", "slab_cube_impact");
  both("Pod", "pod");
  add(bank, a);
  return bank;
}

Json cameraRig() {
  Json rig = object("Camera Rig", "rig");
  Json anim = component("Animation");
  anim["clips"] =
      Json::array({"CameraTimeUp", "CameraTimeUpColl", "CameraCollision", "CameraFinishShake"});
  anim["playAutomatically"] = false;
  add(rig, anim);
  Json rigAudio = component("AudioSource");
  rigAudio["playOnAwake"] = false;
  add(rig, rigAudio);

  Json cam = object("Main Camera", "camera");
  cam["tag"] = names::tag::Camera;
  cam["layer"] = names::layer::IgnoreRay;
  at(cam, {0, kCameraHeight, 0});
  Json camera = component("Camera");
  camera["fieldOfView"] = 64;
  camera["nearClipPlane"] = 0.1;
  camera["farClipPlane"] = 150;
  camera["gradientSky"] = false;
  camera["backgroundColor"] = rgba(0.02f, 0.03f, 0.06f);
  add(cam, camera);
  add(cam, component("AudioListener"));

  Json run = component("BaseSystem");
  run["keyDistance"] = names::key::levelDistance(kLevelIndex);
  run["keyStars"] = names::key::levelStars(kLevelIndex);
  run["newAssembleL"] = kLevelIndex + 1;  // finishing opens the next level
  run["Gravity"] = vec(glm::vec3(0, -9.81f, 0));
  run["Echo"] = true;
  run["AudioManager"] = "audio";
  run["ListenerObj"] = "listener";
  // Per physics step: the flight quickens room by room.
  run["Max_speed"] = Json::array({0.24, 0.28, 0.32, 0.36, 0.40, 0.44});
  run["Distance_activate"] = Json::array({120, 280, 460, 660, 880});
  run["Speed_up"] = 0.002;
  run["Distance_of"] = 1100;
  run["Add_pyramide"] = 3;
  run["Delete_collision"] = 5;
  run["_Time"] = 45;
  run["Del_Objects"] = 1;
  run["Text_of_add"] = Json::array();
  run["Text_of_del"] = Json::array();
  for (int i = 0; i < kPopUps; ++i) {
    run["Text_of_add"].push_back("add" + std::to_string(i));
    run["Text_of_del"].push_back("del" + std::to_string(i));
  }
  run["SpeedParticle"] = "streaks";
  run["FinishedClip"] = "sounds/finish_echo.wav";
  run["StarsRender"] = "stars";
  run["Stars_1"] = "sprites/stars_1.svg";
  run["Stars_2"] = "sprites/stars_2.svg";
  run["Stars_3"] = "sprites/stars_3.svg";
  add(cam, run);

  Json shot = component("ShotCentre");
  shot["ShotInputLayer"] = Json::array({names::layer::Target, names::layer::Obstacle});
  shot["Explosions"] = Json::array();
  for (int i = 0; i < kBlastPool; ++i) shot["Explosions"].push_back("blast" + std::to_string(i));
  shot["Other_force"] = 1;
  add(cam, shot);
  Json relay = component("MultitouchComponent");
  relay["ShotInputLayer"] = Json::array({names::layer::Prop});
  add(cam, relay);
  Json trigger = component("SphereCollider");
  trigger["isTrigger"] = true;
  trigger["radius"] = 0.45;
  add(cam, trigger);
  Json body = component("Rigidbody");
  body["isKinematic"] = true;
  body["useGravity"] = false;
  add(cam, body);
  Json own = component("AudioSource");
  own["playOnAwake"] = false;
  add(cam, own);
  Json camAnim = component("Animation");
  camAnim["playAutomatically"] = false;
  add(cam, camAnim);

  // Speed streaks: sparks streaming past from ahead (their size fades out after the run).
  Json streaks = object("Speed Streaks", "streaks");
  at(streaks, {0, 0, 28});
  streaks["rotation"] = vec(glm::vec3(0, 180, 0));
  Json ps = component("ParticleSystem");
  ps["looping"] = true;
  ps["playOnAwake"] = true;
  ps["duration"] = 5;
  ps["startLifetime"] = 0.9;
  ps["startSpeed"] = 26;
  ps["startSize"] = 0.05;
  ps["startColor"] = rgba(0.7f, 0.9f, 1, 0.55f);
  ps["emissionRate"] = 45;
  ps["maxParticles"] = 120;
  ps["coneAngle"] = 8;
  ps["shapeRadius"] = 5;
  ps["sizeAtEnd"] = 1.4;
  ps["alphaAtEnd"] = 0;
  ps["worldSpace"] = true;
  ps["additive"] = true;
  add(streaks, ps);
  child(cam, streaks);

  // The lost-target listener rides just behind the camera: an unbroken glass target that
  // reaches it got through. Its box also wakes platforms and pods ahead.
  Json listener = object("Listener", "listener");
  listener["tag"] = names::tag::Listener;
  listener["layer"] = names::layer::IgnoreRay;
  at(listener, {0, 0, -1.5f});
  Json lost = component("CrashFull");
  lost["Is_pyramide"] = false;
  add(listener, lost);
  Json lostAudio = component("AudioSource");
  lostAudio["playOnAwake"] = false;
  add(listener, lostAudio);
  Json box = component("BoxCollider");
  box["isTrigger"] = true;
  box["size"] = vec(glm::vec3(kHalfWidth * 2 + 2, kHeight * 2, 1));
  add(listener, box);
  Json lbody = component("Rigidbody");
  lbody["isKinematic"] = true;
  lbody["useGravity"] = false;
  add(listener, lbody);
  child(cam, listener);
  child(rig, cam);
  return rig;
}

Json environment() {
  Json e = object("Environment");
  Json settings = object("Render Settings");
  Json rs = component("RenderSettings");
  rs["ambientSkyColor"] = rgba(0.45f, 0.5f, 0.65f);
  rs["ambientGroundColor"] = rgba(0.2f, 0.18f, 0.22f);
  rs["ambientIntensity"] = 0.75;
  rs["fog"] = true;
  rs["fogUsesSkyColor"] = false;
  rs["fogColor"] = rgba(0.02f, 0.03f, 0.06f);
  rs["fogStart"] = 28;
  rs["fogEnd"] = 125;
  add(settings, rs);
  child(e, settings);
  Json sun = object("Key Light");
  sun["rotation"] = vec(glm::vec3(60, -25, 0));
  Json l = component("Light");
  l["lightType"] = "directional";
  l["intensity"] = 0.45;
  l["color"] = rgba(0.85f, 0.9f, 1);
  add(sun, l);
  child(e, sun);
  return e;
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

Json finishGate() {
  const float z = 1100;
  Json gate = object("Finish Gate");
  at(gate, {0, 0, z});
  for (int side = -1; side <= 1; side += 2) {
    child(gate, glowBox(side < 0 ? "Post L" : "Post R",
                        {static_cast<float>(side) * 4.5f, kHeight * 0.5f - 1.0f, 0},
                        {0.25f, kHeight - 2.0f, 0.25f}, {1, 0.9f, 0.4f}));
  }
  child(gate, glowBox("Bar", {0, kHeight - 2.0f, 0}, {9.25f, 0.25f, 0.25f}, {1, 0.9f, 0.4f}));
  child(gate, glowBox("Line", {0, 0.02f, 0}, {9.0f, 0.04f, 0.5f}, {1, 0.9f, 0.4f}));
  // The end wall beyond the finish.
  child(gate, box("End Wall", {0, kHeight * 0.5f, 58}, {kHalfWidth * 2, kHeight, 0.5f},
                  rgba(0.3f, 0.3f, 0.36f), true));
  return gate;
}

}  // namespace

Json makeLevel1() {
  Json scene = Json::object();
  scene["comment"] =
      "Level 1 (written by tools/levelgen): a time-budget flight through nine rooms. Break glass "
      "to win seconds, shoot the crates out of the way, reach the finish gate before time is up.";
  Json objects = Json::array();
  // The toolkit's holder (its stored file saved at the app's life events) and the ads module
  // that the time-up request reaches; both survive scene changes, and later copies remove
  // themselves.
  Json holder = object("_instances");
  add(holder, component("SingletonCenter"));
  add(holder, component("HPrefsApplicationLooker"));
  objects.push_back(holder);
  Json ads = object("AdsModule");
  add(ads, component("AdsModule"));
  objects.push_back(ads);
  objects.push_back(environment());
  objects.push_back(soundBank());
  objects.push_back(cameraRig());
  objects.push_back(object("Pyramides"));
  objects.push_back(lastPlayedGame(names::scene::Level1));
  Json pool = object("Blast Pool");
  for (int i = 0; i < kBlastPool; ++i) {
    Json b = placement(names::resource::Blast, "blast" + std::to_string(i),
                       "Blast " + std::to_string(i), {0, -20, 0});
    b["overrides"] = Json::array({bankOverride("", "Explosion")});
    child(pool, b);
  }
  objects.push_back(pool);
  Json rooms = object("Rooms");
  for (int i = 0; i < kRooms; ++i) child(rooms, room(i));
  child(rooms, finishGate());
  objects.push_back(rooms);
  Placer placer;
  for (int i = 0; i < kRooms; ++i) furnish(placer, i);
  Json course = object("Course");
  course["children"] = placer.objects;
  objects.push_back(course);
  objects.push_back(makeHud());
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
