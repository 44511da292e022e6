/*
 * Builds the reusable object trees that scenes place by name: glass targets with their shard sets,
 * blasts, obstacles and tappable props. A builder makes a root object, adds components and nests
 * children, then returns the tree with its resource name; makeTemplates lists the results.
 * Components point at objects by id, so an id they name has to exist in the same template. Glass
 * targets place their blast and shard sets by template name instead of containing them, so both
 * sides have to take names and seeds from the same helpers. Shard and hull shapes come from one
 * shared mesh library.
 */
#include "Templates.h"

#include <set>
#include <tuple>

#include "names/Layers.h"
#include "names/Resources.h"
#include "names/Tags.h"
#include "platform/render/MeshLibrary.h"

namespace levelgen {

namespace {

const Json kGlassColor = rgba(0.62f, 0.9f, 1.0f, 0.42f);
const Json kShardColor = rgba(0.7f, 0.93f, 1.0f, 0.5f);

platform::MeshLibrary& meshes() {
  static platform::MeshLibrary library;
  return library;
}

// The seed names a shard set as well as shaping it, so two sets must not share one. Variant 0 gets
// 101 and 108, variant 1 gets 118 and 125. Changing the formula renames the templates and changes
// their cuts.
int shardSeed(int variant, int set) {
  return 101 + variant * 17 + set * 7;
}

std::string shardSetTemplate(int seed) {
  return std::string(names::resource::ShardSetPrefix) + std::to_string(seed);
}

Json points(const std::vector<glm::vec3>& vs) {
  Json a = Json::array();
  for (const glm::vec3& v : vs) {
    // Rounded to keep the files small and stable; a micrometre does not change a hull.
    auto r = [](float f) { return std::round(f * 100000.0f) / 100000.0f; };
    a.push_back(Json::array({r(v.x), r(v.y), r(v.z)}));
  }
  return a;
}

// The distinct corners of a named mesh (a convex solid's hull).
std::vector<glm::vec3> corners(const std::string& mesh) {
  std::vector<glm::vec3> out;
  std::set<std::tuple<float, float, float>> seen;
  for (const glm::vec3& p : meshes().mesh(mesh)->positions) {
    // Insertion succeeds only for a position not seen yet, so the corners keep the order in which
    // the mesh first gives them. The comparison is exact: two corners that differ by a rounding
    // error both stay.
    if (seen.insert({p.x, p.y, p.z}).second) out.push_back(p);
  }
  return out;
}

// Describes a single burst: the emission rate is 0, so the particles come from the burst at time
// 0. The limit is twice the burst, 90 for 45 sparks, which leaves room for a second one while the
// first still lives. ParticleSystem has to stay the first component, because dust and powerCell
// reach it as components[0].
Json particles(const std::string& name, const std::string& id, int burst, float speed, float size,
               const Json& color, float lifetime, float gravity, float cone, bool additive,
               float sizeAtEnd = 1.0f) {
  Json o = object(name, id);
  Json p = component("ParticleSystem");
  p["playOnAwake"] = false;
  p["looping"] = false;
  p["duration"] = 0.3;
  p["startLifetime"] = lifetime;
  p["startSpeed"] = speed;
  p["startSize"] = size;
  p["startSizeSpread"] = size * 0.5f;
  p["startColor"] = color;
  p["gravityModifier"] = gravity;
  p["drag"] = 1.2;
  p["emissionRate"] = 0;
  p["bursts"] = Json::array({{{"time", 0}, {"count", burst}}});
  p["maxParticles"] = burst * 2;
  p["coneAngle"] = cone;
  p["shapeRadius"] = 0.2;
  p["sizeAtEnd"] = sizeAtEnd;
  p["alphaAtEnd"] = 0;
  p["additive"] = additive;
  add(o, p);
  return o;
}

Json audioSource(float volume = 1.0f) {
  Json a = component("AudioSource");
  a["playOnAwake"] = false;
  a["volume"] = volume;
  return a;
}

// Gravity is on unless the caller says otherwise, even for a kinematic body, so a body that is
// released later will fall. Callers pass false for things that should hover.
Json rigidbody(float mass, bool kinematic, bool gravity = true) {
  Json r = component("Rigidbody");
  r["mass"] = mass;
  r["isKinematic"] = kinematic;
  r["useGravity"] = gravity;
  return r;
}

Json meshRenderer(const std::string& mesh, const Json& color, const std::string& shading = "lit") {
  Json m = component("MeshRenderer");
  m["mesh"] = mesh;
  m["shading"] = shading;
  m["color"] = color;
  return m;
}

Json convexCollider(const std::vector<glm::vec3>& hull) {
  Json c = component("MeshCollider");
  c["convex"] = true;
  c["vertices"] = points(hull);
  return c;
}

// One shard set of the unit pyramid: a slot per piece at the piece's centre of mass, the piece
// itself (body, hull, mesh) at the slot's origin, so putting the pieces back is zeroing them.
TemplateFile shardSet(int seed) {
  // The hulls and centres come from this set, while the meshes are looked up by the name built
  // below. Seed and piece count have to be the same in both, or a piece would be drawn with
  // another shape than it collides with.
  const platform::ShardSet& set =
      meshes().shardSet(true, static_cast<uint32_t>(seed), kShardPieces);
  Json root = object("Shard set");
  Json reset = component("ResetPyramide");
  reset["Shards"] = Json::array();
  for (std::size_t i = 0; i < set.pieces.size(); ++i) {
    const platform::ShardPiece& piece = set.pieces[i];
    const std::string id = "piece" + std::to_string(i);
    // The list holds the ids of the pieces, not of the slots: the piece moves and the slot keeps
    // its home place.
    reset["Shards"].push_back(id);
    Json slot = object("Slot " + std::to_string(i));
    at(slot, piece.centre);
    Json shard = object("Shard " + std::to_string(i), id);
    shard["layer"] = names::layer::Debris;
    Json renderer = meshRenderer("shard/pyramid/" + std::to_string(seed) + "/" +
                                     std::to_string(kShardPieces) + "/" + std::to_string(i),
                                 kShardColor, "glass");
    renderer["transparent"] = true;
    add(shard, renderer);
    add(shard, convexCollider(piece.hull));
    // Mass follows volume with a floor: a piece of volume 0.1 weighs 0.09, while one of 0.02 would
    // weigh 0.018 and gets 0.05. The body starts kinematic, so the pieces hold their place until
    // something releases them.
    add(shard, rigidbody(std::max(0.05f, piece.volume * 0.9f), true));
    child(slot, shard);
    child(root, slot);
  }
  add(root, reset);
  root["comment"] = "The unit pyramid cut into " + std::to_string(kShardPieces) + " pieces (seed " +
                    std::to_string(seed) + ").";
  return {shardSetTemplate(seed), root};
}

// Explosion names sparks, smoke and trails by id. Glints are nested under Trails and are not bound
// to a key of their own, so they depend on their parent.
TemplateFile glassBlast() {
  Json root = object("Glass blast");
  Json e = component("Explosion");
  e["ExplosionForce"] = 1.6;
  e["Multi_radius"] = 0.9;
  e["ExplosionOfPyramide"] = true;
  e["Sparks_small"] = "sparks";
  e["Smoke_in"] = "smoke";
  e["Trails_black"] = "trails";
  add(root, e);
  add(root, audioSource(0.9f));
  child(root, particles("Sparks", "sparks", 45, 7, 0.09f, rgba(0.75f, 0.95f, 1, 1), 0.7f, 0.6f, 90,
                        true, 0.3f));
  child(root, particles("Smoke", "smoke", 10, 1.2f, 0.7f, rgba(0.6f, 0.8f, 0.95f, 0.25f), 1.2f, 0,
                        70, false, 3));
  Json trails = particles("Trails", "trails", 14, 5, 0.07f, rgba(0.1f, 0.12f, 0.16f, 0.9f), 0.9f,
                          1.4f, 60, false, 0.5f);
  child(trails, particles("Glints", "glints", 20, 3.5f, 0.05f, rgba(1, 1, 1, 1), 1.1f, 1.0f, 80,
                          true, 0.2f));
  child(root, trails);
  root["comment"] = "A glass target's own blast: glass sound, sparks, smoke, dark trails.";
  return {std::string(names::resource::GlassBlast), root};
}

// Differs from glassBlast in more than strength: ExplosionOfPyramide is false, and the particles
// are bound under Sparks_full and Smoke_out instead of Sparks_small and Smoke_in.
TemplateFile pooledBlast() {
  Json root = object("Blast");
  Json e = component("Explosion");
  e["ExplosionForce"] = 6.5;
  e["Multi_radius"] = 1.4;
  e["ExplosionOfPyramide"] = false;
  e["Sparks_full"] = "sparks";
  e["Smoke_out"] = "smoke";
  add(root, e);
  add(root, audioSource(0.9f));
  child(root, particles("Sparks", "sparks", 60, 9, 0.1f, rgba(1, 0.72f, 0.3f, 1), 0.6f, 0.8f, 100,
                        true, 0.3f));
  child(root, particles("Smoke", "smoke", 14, 1.6f, 0.8f, rgba(0.3f, 0.3f, 0.35f, 0.45f), 1.4f,
                        -0.1f, 80, false, 3));
  root["comment"] = "The shooter's pooled knock-away blast: moved to each hit, never created.";
  return {std::string(names::resource::Blast), root};
}

// A glass target of unit size standing on its root: the body (glass pyramid, hull, kinematic
// body, breakable), its glow pad, its own blast and two shard sets.
TemplateFile glassTarget(int variant) {
  Json root = object("Glass Target");
  Json body = object("Body", "body");
  body["tag"] = names::tag::ShotPyramide;
  body["layer"] = names::layer::Target;
  // Half a unit up, so that the base of the unit pyramid rests on the root. The shard sets below
  // use the same offset, which puts the pieces where the whole body stood.
  at(body, {0, 0.5f, 0});
  Json renderer = meshRenderer("pyramid", kGlassColor, "glass");
  renderer["transparent"] = true;
  renderer["specular"] = 1.0;
  renderer["emission"] = rgba(0.04f, 0.12f, 0.18f);
  add(body, renderer);
  add(body, convexCollider(corners("pyramid")));
  add(body, rigidbody(1, true, false));
  Json crash = component("CrashFull");
  crash["Is_pyramide"] = true;
  crash["FullObject"] = "body";
  crash["ReflectionObject"] = "reflection";
  crash["Explosion"] = "blast";
  crash["ShardSets"] = Json::array({"shardsA", "shardsB"});
  add(body, crash);
  Json collision = component("CollisionFullCrash");
  collision["minForce"] = 6;
  collision["TransEvents"] = "body";
  add(body, collision);
  Json pad = object("Reflection", "reflection");
  // The body's base is at -0.5, so the pad's centre lies 0.01 above the root's level. At 1.25
  // across it is wider than the base and shows round it.
  at(pad, {0, -0.49f, 0});
  pad["scale"] = vec(glm::vec3(1.25f, 0.02f, 1.25f));
  Json padRenderer = meshRenderer("cylinder", rgba(0.35f, 0.85f, 1, 0.35f), "unlit");
  padRenderer["transparent"] = true;
  padRenderer["emission"] = rgba(0.2f, 0.6f, 0.9f);
  add(pad, padRenderer);
  child(body, pad);
  child(root, body);

  Json blast = placement(names::resource::GlassBlast, "blast", "Blast", {0, 0, 0});
  blast["active"] = false;
  child(root, blast);
  const char* setNames[] = {"Shards A", "Shards B"};
  const char* ids[] = {"shardsA", "shardsB"};
  // The two sets have different seeds, so the target has two ways to break. They and the blast are
  // placed switched off, under the root rather than the body, so hiding or moving the body does
  // not affect them. The ids must match those given to CrashFull above.
  for (int s = 0; s < 2; ++s) {
    Json set =
        placement(shardSetTemplate(shardSeed(variant, s)), ids[s], setNames[s], {0, 0.5f, 0});
    set["active"] = false;
    child(root, set);
  }
  root["comment"] =
      "A glass target (tag ShotPyramide on its body). Place it with an override of "
      "Blast/Explosion AudioManager naming the scene's sound bank.";
  return {glassTemplate(variant), root};
}

TemplateFile crate() {
  Json root = object("Crate");
  root["tag"] = names::tag::ShotOther;
  root["layer"] = names::layer::Obstacle;
  Json renderer = meshRenderer("box", rgba(0.95f, 0.55f, 0.18f));
  renderer["emission"] = rgba(0.25f, 0.1f, 0.02f);
  add(root, renderer);
  add(root, component("BoxCollider"));
  // Free to be pushed but without gravity, so the crate hovers. The two drags let it slow down
  // again after a hit.
  Json body = rigidbody(1, false, false);
  body["drag"] = 0.2;
  body["angularDrag"] = 0.3;
  add(root, body);
  Json sound = component("SoundCollision");
  sound["cube"] = true;
  sound["Convertation_force"] = 0.9;
  sound["Max_force"] = 14;
  add(root, sound);
  add(root, audioSource());
  Json band = object("Band");
  // Slightly wider than the box, so the band stands 0.01 out from the sides and does not share a
  // plane with them.
  band["scale"] = vec(glm::vec3(1.02f, 0.18f, 1.02f));
  add(band, meshRenderer("box", rgba(0.15f, 0.12f, 0.1f)));
  child(root, band);
  root["comment"] =
      "A knock-away obstacle hovering in the way (ShotOther): shoot it aside or lose time flying "
      "into it. Override SoundCollision AudioManager.";
  return {std::string(names::resource::Crate), root};
}

TemplateFile pendulum(bool alongZ) {
  Json root = object(alongZ ? "Pendulum Z" : "Pendulum");
  root["tag"] = alongZ ? names::tag::ShotPendulumnZ : names::tag::ShotPendulumn;
  root["layer"] = names::layer::Obstacle;
  const float length = 3.9f;
  Json body = rigidbody(4, false);
  // Without drag the body itself takes nothing from the swing.
  body["drag"] = 0;
  body["angularDrag"] = 0;
  add(root, body);
  Json sphere = component("SphereCollider");
  // The collider sits on the root, which carries the swinging body, with its centre moved down to
  // the weight. Its radius 0.6 is half the weight's scale of 1.2, so the two change together. The
  // length moves collider, rope and weight at once.
  sphere["center"] = vec(glm::vec3(0, -length, 0));
  sphere["radius"] = 0.6;
  add(root, sphere);
  Json hinge = component("HingeJoint");
  hinge["anchor"] = vec(glm::vec3(0));
  // The hinge axis is at right angles to the swing: turning about x carries the weight along z,
  // turning about z carries it along x.
  hinge["axis"] = vec(alongZ ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
  add(root, hinge);
  Json rope = object("Rope");
  at(rope, {0, -length * 0.5f, 0});
  rope["scale"] = vec(glm::vec3(0.07f, length, 0.07f));
  add(rope, meshRenderer("cylinder", rgba(0.7f, 0.72f, 0.75f)));
  child(root, rope);
  Json weight = object("Weight");
  at(weight, {0, -length, 0});
  weight["scale"] = vec(glm::vec3(1.2f));
  Json w = meshRenderer("sphere", rgba(0.3f, 0.32f, 0.38f));
  w["specular"] = 0.8;
  w["emission"] = rgba(0.35f, 0.05f, 0.05f);
  add(weight, w);
  child(root, weight);
  Json mount = object("Mount");
  mount["scale"] = vec(glm::vec3(0.5f, 0.25f, 0.5f));
  add(mount, meshRenderer("box", rgba(0.2f, 0.2f, 0.22f)));
  child(root, mount);
  root["comment"] = "A weight swinging on a hinge at the root (place the root at the pivot).";
  return {std::string(alongZ ? names::resource::PendulumZ : names::resource::Pendulum), root};
}

// The root holds the control and the trigger, the body what is seen, hit and heard. Two ids tie
// them together: PlatformControl names the body as MainObject, and the body's SoundCollision names
// the root in ForPods.
TemplateFile pod() {
  Json root = object("Pod", "root");
  root["layer"] = names::layer::IgnoreRay;
  Json control = component("PlatformControl");
  control["MainObject"] = "body";
  control["use_transform"] = true;
  control["andTranslate"] = false;
  control["t_clip_speed"] = 0.02;
  control["t_clip_Y"] = curve({{0, 0, 0, 0}, {1.5f, 1.4f, 0, 0}});
  control["t_cycles"] = vec(glm::vec3(0, 60, 0));
  control["speedOfPods"] = 0.02;
  control["clip_PodsBack"] = curve({{0, 0.16f, 0, 0}, {1, 0, 0, 0}});
  add(root, control);
  Json trigger = component("BoxCollider");
  trigger["isTrigger"] = true;
  // Set 45 units before the pod on the -z side, the trigger spans z from -46 to -44, x from -8 to
  // 8 and y from -6 to 6. Whatever flies towards +z meets it well before the pod.
  trigger["center"] = vec(glm::vec3(0, 0, -45));
  trigger["size"] = vec(glm::vec3(16, 12, 2));
  add(root, trigger);
  Json body = object("Body", "body");
  // Turned so that its own z, along which a shot pushes it back, points across the flight (+x).
  body["rotation"] = vec(glm::vec3(0, 90, 0));
  body["tag"] = names::tag::ShotPod;
  body["layer"] = names::layer::Obstacle;
  Json r = meshRenderer("sphere", rgba(0.85f, 0.3f, 0.9f));
  r["emission"] = rgba(0.45f, 0.1f, 0.5f);
  r["specular"] = 0.9;
  add(body, r);
  Json sphere = component("SphereCollider");
  sphere["radius"] = 0.5;
  add(body, sphere);
  add(body, rigidbody(1, true, false));
  Json sound = component("SoundCollision");
  sound["pod"] = true;
  sound["ForPods"] = "root";
  sound["Convertation_force"] = 1;
  sound["Max_force"] = 10;
  add(body, sound);
  add(body, audioSource());
  Json ring = object("Ring");
  ring["scale"] = vec(glm::vec3(1.5f, 0.08f, 1.5f));
  Json rr = meshRenderer("cylinder", rgba(1, 0.8f, 1, 0.6f), "unlit");
  rr["transparent"] = true;
  add(ring, rr);
  child(body, ring);
  child(root, body);
  root["comment"] =
      "A pod (ShotPod) that bobs once the listener comes near; a shot pushes it back along its "
      "own z, which points to +x. Override Body/SoundCollision AudioManager.";
  return {std::string(names::resource::Pod), root};
}

// Unlike the pyramid's pieces, these are neither kinematic nor weightless, so they fall as soon as
// they are active. Both callers therefore keep them switched off, each in its own way.
Json boxShards(const std::string& name, const std::string& id, int seed, int count) {
  const platform::ShardSet& set = meshes().shardSet(false, static_cast<uint32_t>(seed), count);
  Json root = object(name, id);
  for (std::size_t i = 0; i < set.pieces.size(); ++i) {
    Json piece = object("Piece " + std::to_string(i));
    piece["layer"] = names::layer::Debris;
    at(piece, set.pieces[i].centre);
    add(piece, meshRenderer("shard/box/" + std::to_string(seed) + "/" + std::to_string(count) +
                                "/" + std::to_string(i),
                            rgba(0.8f, 0.6f, 0.35f)));
    add(piece, convexCollider(set.pieces[i].hull));
    add(piece, rigidbody(0.2f, false));
    child(root, piece);
  }
  return root;
}

// Takes the component by value and hands it back, so the same sound lists can be put on Crash and
// on CrashBox.
Json breakSounds(Json c) {
  c["AudioSound"] = Json::array({"sounds/box_break_1_echo.wav", "sounds/box_break_2_echo.wav"});
  c["AudioSoundNoGravity"] = Json::array({"sounds/box_break_float_echo.wav"});
  return c;
}

Json glowFrame(const std::string& id) {
  Json glow = object("Glow", id);
  glow["scale"] = vec(glm::vec3(1.06f, 0.12f, 1.06f));
  Json g = meshRenderer("box", rgba(0.4f, 1, 0.6f), "unlit");
  g["emission"] = rgba(0.3f, 0.9f, 0.5f);
  add(glow, g);
  return glow;
}

Json dust(const std::string& id) {
  Json d = particles("Dust", id, 30, 2.5f, 0.35f, rgba(0.8f, 0.7f, 0.55f, 0.5f), 1.2f, 0.3f, 90,
                     false, 2.5f);
  d["active"] = false;
  // Overrides what particles() set. The object itself is off, so the puff waits and starts when
  // the object is switched on.
  d["components"][0]["playOnAwake"] = true;
  return d;
}

TemplateFile breakableBox() {
  Json root = object("Breakable Box");
  root["layer"] = names::layer::Prop;
  add(root, meshRenderer("box", rgba(0.62f, 0.45f, 0.28f)));
  add(root, component("BoxCollider"));
  add(root, rigidbody(1, true, false));
  Json crash = breakSounds(component("Crash"));
  crash["Add"] = "bonus";
  crash["Effect_to"] = "glow";
  crash["Effect_after"] = "dust";
  crash["ShardsTemplate"] = "pieces";
  add(root, crash);
  add(root, audioSource());
  child(root, glowFrame("glow"));
  child(root, dust("dust"));
  Json bonus = object("Bonus", "bonus");
  bonus["active"] = false;
  bonus["scale"] = vec(glm::vec3(0.35f));
  Json b = meshRenderer("sphere", rgba(1, 0.9f, 0.4f), "unlit");
  b["emission"] = rgba(1, 0.8f, 0.3f);
  add(bonus, b);
  child(root, bonus);
  Json holder = object("Pieces holder");
  // The pieces stay active inside a holder that is off. They are hidden and still here, but a copy
  // placed outside the holder is active at once; switching off Pieces itself would give copies
  // that are off too.
  holder["active"] = false;
  child(holder, boxShards("Pieces", "pieces", 311, 6));
  child(root, holder);
  root["comment"] = "A box that bursts when tapped, replaced by a fresh copy of its pieces.";
  return {std::string(names::resource::BreakableBox), root};
}

TemplateFile burstBox() {
  Json root = object("Burst Box");
  root["layer"] = names::layer::Prop;
  add(root, meshRenderer("box", rgba(0.35f, 0.5f, 0.7f)));
  add(root, component("BoxCollider"));
  add(root, rigidbody(1, true, false));
  Json crash = breakSounds(component("CrashBox"));
  crash["ExplosionNoCollider"] = true;
  crash["NoRotationRandom"] = false;
  crash["Effect_to"] = "glow";
  crash["Effect_after"] = "dust";
  crash["ShardsObject"] = "pieces";
  add(root, crash);
  add(root, audioSource());
  child(root, glowFrame("glow"));
  child(root, dust("dust"));
  Json pieces = boxShards("Pieces", "pieces", 733, 6);
  // These pieces are switched on in place rather than copied, so the flag sits on the very object
  // that CrashBox names.
  pieces["active"] = false;
  child(root, pieces);
  root["comment"] = "A box that bursts when tapped, switching on its prepared pieces.";
  return {std::string(names::resource::BurstBox), root};
}

TemplateFile slab(bool cube) {
  Json root = object(cube ? "Cube" : "Slab");
  root["layer"] = names::layer::Debris;
  add(root, meshRenderer(cube ? "box" : "slab",
                         cube ? rgba(0.55f, 0.6f, 0.7f) : rgba(0.7f, 0.72f, 0.78f)));
  Json box = component("BoxCollider");
  // The slab's collider is thinned to 0.1 in height for a flat plate, while the cube keeps the
  // default size.
  if (!cube) box["size"] = vec(glm::vec3(1, 0.1f, 1));
  add(root, box);
  add(root, rigidbody(cube ? 1.0f : 1.5f, false));
  Json sound = component("SoundCollision");
  // The choice picks the key, not the value: either cube or slab is set to true and the other key
  // is left out.
  sound[cube ? "cube" : "slab"] = true;
  sound["Convertation_force"] = 1;
  sound["Max_force"] = 8;
  add(root, sound);
  add(root, audioSource());
  root["comment"] = "Override SoundCollision AudioManager with the scene's sound bank.";
  return {std::string(cube ? names::resource::Cube : names::resource::Slab), root};
}

TemplateFile powerCell() {
  Json root = object("Power Cell");
  root["layer"] = names::layer::Prop;
  Json r = meshRenderer("cylinder", rgba(0.3f, 0.9f, 1));
  r["emission"] = rgba(0.1f, 0.6f, 0.9f);
  add(root, r);
  add(root, component("BoxCollider"));
  // Kinematic, but with gravity left on, unlike the two boxes above. Clearing the kinematic flag
  // is then enough to make the cell fall.
  add(root, rigidbody(1, true));
  Json f = component("ForceExplosion");
  f["Explosion"] = "burst";
  f["Effector"] = "field";
  f["AudioList"] = "sounds/power_up_echo.wav";
  add(root, f);
  add(root, audioSource());
  Json field = object("Field", "field");
  field["scale"] = vec(glm::vec3(1.8f));
  Json fr = meshRenderer("sphere", rgba(0.4f, 0.9f, 1, 0.18f), "unlit");
  fr["transparent"] = true;
  add(field, fr);
  child(root, field);
  Json burst =
      particles("Burst", "burst", 80, 6, 0.12f, rgba(0.5f, 0.95f, 1, 1), 1, 0.2f, 180, true, 0.2f);
  burst["active"] = false;
  burst["components"][0]["playOnAwake"] = true;
  child(root, burst);
  root["comment"] = "Tap it: the field drops, the cell falls free and bursts with light.";
  return {std::string(names::resource::PowerCell), root};
}

}  // namespace

// Variants count from 0 in code and from 1 in names, so variant 0 ends in 1. Placing a target
// through this function keeps the two from drifting apart.
std::string glassTemplate(int variant) {
  return std::string(names::resource::GlassPyramidPrefix) + std::to_string(variant + 1);
}

std::vector<TemplateFile> makeTemplates() {
  std::vector<TemplateFile> out;
  // Each variant adds two shard sets and the target that places them; glassTarget works out the
  // same seeds again from variant and set, so both loops must run over the same two sets. The list
  // is not in order of dependency, as the targets also place the glass blast, which follows them.
  for (int v = 0; v < kGlassVariants; ++v) {
    for (int s = 0; s < 2; ++s) out.push_back(shardSet(shardSeed(v, s)));
    out.push_back(glassTarget(v));
  }
  out.push_back(glassBlast());
  out.push_back(pooledBlast());
  out.push_back(crate());
  out.push_back(pendulum(false));
  out.push_back(pendulum(true));
  out.push_back(pod());
  out.push_back(breakableBox());
  out.push_back(burstBox());
  out.push_back(slab(false));
  out.push_back(slab(true));
  out.push_back(powerCell());
  return out;
}

}  // namespace levelgen
