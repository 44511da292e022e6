/*
 * Builds the Json objects a course level is made of. The shape, light and rig builders return a
 * finished object, while the placing functions number what they make through the shared Placer and
 * append it to its list. Parts refer to each other by id strings: overrides and the run controller
 * point at "audio", the shooter at "blast0" and up, a platform at the glass it carries. A renamed
 * id must therefore change on both sides, and the sound bank and blast pool must be in the same
 * scene as the parts that name them.
 */
#include "CourseKit.h"

#include "Hud.h"
#include "Templates.h"
#include "names/Layers.h"
#include "names/Resources.h"
#include "names/SaveKeys.h"
#include "names/Tags.h"

namespace levelgen {

Json color(const glm::vec3& c, float a) {
  return rgba(c.x, c.y, c.z, a);
}

// The scale sits on the object itself, so a child's position and size are fractions of the box.
Json box(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
         const Json& col, bool collider, const std::string& mesh) {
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

// Has no collider, so glowing trim does not stop shards or props; a solid shape needs box.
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

void roomColliders(Json& shell, float halfWidth, float height, float length, bool ceiling) {
  auto solid = [&](const char* name, const glm::vec3& c, const glm::vec3& size) {
    Json o = object(name);
    at(o, c);
    Json b = component("BoxCollider");
    b["size"] = vec(size);
    add(o, b);
    child(shell, o);
  };
  const float mid = length * 0.5f;
  // The slabs lie outside the room with their inner faces on its bounds: the floor's top is at 0,
  // and with halfWidth 7 the walls centre on 7.25 and start at 7. The extra 1 of width carries the
  // floor and ceiling past both walls.
  solid("Floor", {0, -0.25f, mid}, {halfWidth * 2 + 1, 0.5f, length});
  if (ceiling) solid("Ceiling", {0, height + 0.25f, mid}, {halfWidth * 2 + 1, 0.5f, length});
  solid("Wall L", {-halfWidth - 0.25f, height * 0.5f, mid}, {0.5f, height, length});
  solid("Wall R", {halfWidth + 0.25f, height * 0.5f, mid}, {0.5f, height, length});
}

Json bankOverride(const std::string& path, const std::string& type) {
  Json o = Json::object();
  // An empty path is left out, which aims the override at the placed object's own root.
  if (!path.empty()) o["path"] = path;
  o["type"] = type;
  o["field"] = "AudioManager";
  o["value"] = "audio";
  return o;
}

// Floors, walls and ceilings in tiles, light strips, columns, lamps and the door frame.
void pedestal(Placer& s, const glm::vec3& base, float height, const glm::vec3& tint) {
  // A height of zero or less makes nothing and uses up no number.
  if (height <= 0) return;
  // The base is the foot: a height of 2 on y = 0 puts the centre at 1 and the top at 2.
  Json p = box("Pedestal " + std::to_string(++s.pedestals), base + glm::vec3(0, height * 0.5f, 0),
               {1.6f, height, 1.6f}, color(tint), true);
  // In the box's units 0.5 is the top face and 1.02 is 1.632 wide, just past the 1.6 sides.
  child(p, glowBox("Rim", {0, 0.5f, 0}, {1.02f, 0.02f, 1.02f}, tint * 2.2f));
  s.objects.push_back(p);
}

// A glass target standing at `base`; returns its id.
std::string glassTarget(Placer& s, const glm::vec3& base, float yaw) {
  const int n = ++s.glass;
  const std::string id = "glass" + std::to_string(n);
  // Numbers start at 1 and variants at 0, so the first target takes variant 0 and later ones go
  // round in turn.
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
  // Cancelling the platform's own x keeps the trigger on the course's centre line: at x = 4 the
  // offset -4 lands on 0. It belongs to the outer object, not the mover, so it stays put while the
  // deck moves.
  trigger["center"] = vec(glm::vec3(-position.x, 0, -40));
  trigger["size"] = vec(glm::vec3(14, 10, 2));
  add(p, trigger);
  Json mover = object(turning ? "Turntable" : "Slider", id + "mover");
  // Centred at 0.1 and 0.2 thick, so the top is at 0.2, the height of the target's base below.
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

  // On a turntable the target stands 1 off the axis, inside the 1.7 radius, so turning carries it
  // round instead of spinning it on the spot.
  const glm::vec3 targetBase = position + glm::vec3(turning ? 1.0f : 0.0f, 0.2f, 0);
  // The glass becomes an object of its own in the placer's list, not a child of the deck;
  // Pyramide_on_this ties the two, so its start position must already fit the deck.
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
    // Sweeps 3 units towards the other side: from x = -4 to -1, or from 4 to 1. A platform at x =
    // 0 goes left.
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
  // Yaws of 20, 40 and 0 degrees follow in turn, so neighbouring crates differ while the output
  // stays repeatable.
  c["rotation"] = vec(glm::vec3(0, 20.0f * static_cast<float>(n % 3), 0));
  c["overrides"] = Json::array({bankOverride("", "SoundCollision")});
  s.objects.push_back(c);
}

void pendulum(Placer& s, float z, bool alongZ) {
  const int n = ++s.pendulums;
  // Hangs 0.4 below s.ceiling, at 7.6 for the default 8, so set the room's height before placing
  // pendulums.
  Json p = placement(alongZ ? names::resource::PendulumZ : names::resource::Pendulum,
                     "pendulum" + std::to_string(n), "Pendulum " + std::to_string(n),
                     {0, s.ceiling - 0.4f, z});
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
  // The id comes from the counter, so it stays unique when several props share a name.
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
  // Fills two fields from one name: "Slab" with "slab_impact" sets Slab_normal to slab_impact.wav
  // and Slab_echo to slab_impact_echo.wav, so a sound added this way needs both files.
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

void addShooterParts(Json& cam, int blasts) {
  Json shot = component("ShotCentre");
  shot["ShotInputLayer"] = Json::array({names::layer::Target, names::layer::Obstacle});
  shot["Explosions"] = Json::array();
  // The ids must match blastPool, which makes blast0 to blast5; a count above kBlastPool would
  // name blasts that it does not make.
  for (int i = 0; i < blasts; ++i) shot["Explosions"].push_back("blast" + std::to_string(i));
  shot["Other_force"] = 1;
  add(cam, shot);
  Json relay = component("MultitouchComponent");
  relay["ShotInputLayer"] = Json::array({names::layer::Prop});
  add(cam, relay);
  Json trigger = component("SphereCollider");
  trigger["isTrigger"] = true;
  trigger["radius"] = 0.45;
  add(cam, trigger);
  // Kinematic and without gravity, so the sphere can report contacts while physics does not push
  // the camera off its flight.
  Json body = component("Rigidbody");
  body["isKinematic"] = true;
  body["useGravity"] = false;
  add(cam, body);
  Json own = component("AudioSource");
  own["playOnAwake"] = false;
  add(cam, own);
}

Json lostTargetListener(float halfWidth, float height) {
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
  // The box is centred on the camera, so twice the height reaches floor and ceiling from wherever
  // it flies between them. With halfWidth 7 and height 8 it is 16 by 16.
  box["size"] = vec(glm::vec3(halfWidth * 2 + 2, height * 2, 1));
  add(listener, box);
  Json lbody = component("Rigidbody");
  lbody["isKinematic"] = true;
  lbody["useGravity"] = false;
  add(listener, lbody);
  return listener;
}

Json cameraRig(const RunSetup& setup) {
  Json rig = object("Parent of Camera", "rig");
  Json anim = component("Animation");
  // The clips play on the rig, so a shake adds to the camera's flight instead of overwriting it.
  // The names must match those in makeClips.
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
  at(cam, {0, setup.cameraHeight, 0});
  Json camera = component("Camera");
  camera["fieldOfView"] = 64;
  camera["nearClipPlane"] = 0.1;
  // Lies beyond Look's default fogEnd of 115, so distant rooms vanish in fog before this plane
  // cuts them off; keep a longer fog below it.
  camera["farClipPlane"] = 150;
  camera["gradientSky"] = false;
  camera["backgroundColor"] = color(setup.sky);
  add(cam, camera);
  add(cam, component("AudioListener"));

  Json run = component("BaseSystem");
  run["keyDistance"] = names::key::levelDistance(setup.levelIndex);
  run["keyStars"] = names::key::levelStars(setup.levelIndex);
  run["newAssembleL"] = setup.levelIndex + 1;  // finishing opens the next level
  run["Gravity"] = vec(glm::vec3(0, -9.81f, 0));
  run["Echo"] = true;
  run["AudioManager"] = "audio";
  run["ListenerObj"] = "listener";
  // maxSpeed and distanceActivate have no default in RunSetup, so a setup that leaves them out
  // writes null.
  run["Max_speed"] = setup.maxSpeed;
  run["Distance_activate"] = setup.distanceActivate;
  run["Speed_up"] = setup.speedUp;
  run["Distance_of"] = setup.length;
  run["Add_pyramide"] = setup.addPyramide;
  run["Delete_collision"] = setup.deleteCollision;
  run["_Time"] = setup.budget;
  run["Del_Objects"] = setup.delObjects;
  run["Text_of_add"] = Json::array();
  run["Text_of_del"] = Json::array();
  // Objects with these ids, kPopUps of each kind, must be in the scene.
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

  addShooterParts(cam, kBlastPool);
  Json camAnim = component("Animation");
  camAnim["playAutomatically"] = false;
  add(cam, camAnim);

  // Speed streaks: sparks streaming past from ahead (their size fades out after the run).
  Json streaks = object("Speed Streaks", "streaks");
  // Starts 28 ahead and is turned round to stream back at the camera. A spark covers 0.9 * 26 =
  // 23.4 units, and the flight closes the rest of the gap.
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
  // About 45 * 0.9 = 40 sparks live at once, well under the cap of 120.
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

  Json listener = lostTargetListener(setup.halfWidth, setup.height);
  child(cam, listener);
  // Goes last, because the rig holds its own value of the camera and later changes to cam would
  // not reach it.
  child(rig, cam);
  return rig;
}

Json environment(const glm::vec3& sky, const glm::vec3& ambient, int fogEnd) {
  // Look's other defaults stay, with fogStart at 28, so fogEnd has to be above that.
  Look look;
  look.sky = sky;
  look.ambient = ambient;
  look.fogEnd = fogEnd;
  return environment(look);
}

Json environment(const Look& look) {
  Json e = object("Environment");
  Json settings = object("Render Settings");
  Json rs = component("RenderSettings");
  rs["ambientSkyColor"] = color(look.ambient);
  rs["ambientGroundColor"] = color(look.ground);
  rs["ambientIntensity"] = look.ambientIntensity;
  rs["fog"] = true;
  rs["fogUsesSkyColor"] = false;
  // Fog takes the sky colour; give cameraRig the same sky for its background, or far rooms stand
  // out against it.
  rs["fogColor"] = color(look.sky);
  rs["fogStart"] = look.fogStart;
  rs["fogEnd"] = look.fogEnd;
  add(settings, rs);
  child(e, settings);
  Json sun = object("Key Light");
  sun["rotation"] = vec(look.keyRotation);
  Json l = component("Light");
  l["lightType"] = "directional";
  l["intensity"] = look.keyIntensity;
  l["color"] = color(look.keyColor);
  add(sun, l);
  child(e, sun);
  return e;
}

Json blastPool() {
  Json pool = object("Blast Pool");
  for (int i = 0; i < kBlastPool; ++i) {
    // Parked 20 below the floor, out of sight until used.
    Json b = placement(names::resource::Blast, "blast" + std::to_string(i),
                       "Blast " + std::to_string(i), {0, -20, 0});
    b["overrides"] = Json::array({bankOverride("", "Explosion")});
    child(pool, b);
  }
  return pool;
}

// Returns an array of two root objects, which courseScene takes as the start of its own list.
Json levelHolders() {
  Json holders = Json::array();
  // The toolkit's holder (its stored file saved at the app's life events) and the ads module
  // that the time-up request reaches; both survive scene changes, and later copies remove
  // themselves.
  Json holder = object("_instances");
  add(holder, component("SingletonCenter"));
  add(holder, component("HPrefsApplicationLooker"));
  holders.push_back(holder);
  Json ads = object("AdsModule");
  add(ads, component("AdsModule"));
  holders.push_back(ads);
  return holders;
}

}  // namespace levelgen
