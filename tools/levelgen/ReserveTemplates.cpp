/*
 * Builds the four templates of the reserve levels as JSON object trees, and the placements that
 * put them into a level. Small helpers each return one object or component, and a template hangs
 * them on a root object. Two kinds of text link hold the pieces together: ids, by which a
 * component names a child ("embers", "refill"), and the path, type and field by which a
 * placement's override reaches into a template. An empty path stands for the template's root,
 * "Refill" for the child that refill() builds. Renaming an object, id or component therefore means
 * changing the strings that refer to it as well.
 */
#include "ReserveTemplates.h"

#include <string>

#include "names/Layers.h"
#include "names/Resources.h"
#include "names/Tags.h"

namespace levelgen {

namespace {

// Surface colour and emission are separate, so a part can glow in another shade than its own. No
// rotation is written; a caller that needs one sets it on the returned object, as the spikes do.
Json glowMesh(const std::string& name, const std::string& mesh, const glm::vec3& position,
              const glm::vec3& scale, const glm::vec3& color, const glm::vec3& glow) {
  Json o = object(name);
  at(o, position);
  o["scale"] = vec(scale);
  Json r = component("MeshRenderer");
  r["mesh"] = mesh;
  r["color"] = rgba(color.x, color.y, color.z);
  r["emission"] = rgba(glow.x, glow.y, glow.z);
  add(o, r);
  return o;
}

// Starts kinematic, so forces and gravity leave the body where it was placed for as long as the
// flag is set.
Json kinematicBody(float mass) {
  Json b = component("Rigidbody");
  b["mass"] = mass;
  b["isKinematic"] = true;
  return b;
}

// Names no clip: the sound files are listed by the components beside it, in ScaleBox's Sound or
// Force's AudioList.
Json quietSource() {
  Json a = component("AudioSource");
  a["playOnAwake"] = false;
  return a;
}

// A looping haze of embers around a hazard (its glow dies as it shrinks).
Json embers(const std::string& id, const glm::vec3& color, float radius) {
  // The id has to match the one shrinkAway() writes into Glow, which is "embers" in both hazards.
  Json o = object("Embers", id);
  // About 14 * 0.8 = 11 embers are alive at a time, well under the cap of 40.
  add(o, sparks({.looping = true,
                 .duration = 2,
                 .lifetime = 0.8,
                 .speed = 0.6,
                 .size = 0.12,
                 .color = rgba(color.x, color.y, color.z, 0.9f),
                 .emissionRate = 14,
                 .maxParticles = 40,
                 .coneAngle = 180,
                 .shapeRadius = radius}));
  return o;
}

// The refill inside a pick-up: switched on, it adds its reserve and bursts with light.
Json refill(int reserve) {
  // Both names matter: the id "refill" is what the capsule's Force and the ring's ModuleActions
  // switch on, and the name "Refill" is the path the placements' overrides use.
  Json o = object("Refill", "refill");
  // Must start inactive: the burst and the clip below both play on awake, so an active refill
  // would go off with the level's start.
  o["active"] = false;
  // The trailing underscore keeps the variable from hiding the add() function called on it.
  Json add_ = component("AddReserved");
  add_["ThisAdd"] = reserve;
  add(o, add_);
  // The emission rate stays at its default of 0, so the single burst of 70 is the whole effect; it
  // fits under the cap of 80.
  add(o, sparks({.duration = 0.3,
                 .lifetime = 0.9,
                 .speed = 5,
                 .size = 0.14,
                 .color = rgba(0.5f, 1, 0.6f, 1),
                 .bursts = Json::array({{{"time", 0}, {"count", 70}}}),
                 .maxParticles = 80,
                 .coneAngle = 180,
                 .shapeRadius = 0.3}));
  add(o, clipSource("sounds/power_up.wav", true));
  return o;
}

// A hazard's shrink-away on a tap (ScaleBox) with its throw to the side.
Json shrinkAway(const glm::vec3& velocity) {
  // The velocity is only the template's default: spikeBlock() and spikeBar() replace AddForce in
  // each placement.
  Json s = component("ScaleBox");
  s["Glow"] = "embers";
  s["ScaleEnd"] = vec(glm::vec3(0.02f));
  s["speedScale"] = 0.05;
  s["speedParticle"] = 0.03;
  s["AddForce"] = vec(velocity);
  s["AddRotation"] = vec(glm::vec3(5, 7, 3));
  s["Sound"] = "sounds/whoosh.wav";
  return s;
}

// The root carries the only collider. The spikes are bare meshes, so hits and taps are tested
// against the block and not against the tips.
TemplateFile spikeBlockTemplate() {
  Json root = object("Spike Block");
  root["tag"] = names::tag::Badly;
  root["layer"] = names::layer::Prop;
  Json r = component("MeshRenderer");
  r["mesh"] = "box";
  r["color"] = rgba(0.5f, 0.08f, 0.06f);
  r["emission"] = rgba(0.55f, 0.05f, 0.02f);
  add(root, r);
  add(root, component("BoxCollider"));
  add(root, kinematicBody(2));
  add(root, shrinkAway({0, 3, 6}));
  add(root, quietSource());
  // Spikes on the four faces the camera can see.
  const glm::vec3 faces[] = {{0, 0, -0.5f}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}};
  // Paired with the faces by index. An unturned pyramid points up, as on the top face; -90 about x
  // tips it towards -z, and -90 about z towards +x.
  const glm::vec3 turns[] = {{-90, 0, 0}, {0, 0, -90}, {0, 0, 90}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    // A face offset of 0.5 * 1.25 puts the spike's centre 0.625 from the block's centre.
    Json spike = glowMesh("Spike " + std::to_string(i + 1), "pyramid", faces[i] * 1.25f,
                          glm::vec3(0.45f), {0.9f, 0.2f, 0.1f}, {1, 0.25f, 0.05f});
    spike["rotation"] = vec(turns[i]);
    child(root, spike);
  }
  child(root, embers("embers", {1, 0.35f, 0.1f}, 0.7f));
  root["comment"] =
      "A hazard: flying into it cuts the reserve by 40 and costs a hit. Tap it: it is thrown "
      "aside and shrinks away. Place it with an override of ScaleBox.AddForce for the side.";
  return {std::string(names::resource::SpikeBlock), root};
}

TemplateFile spikeBarTemplate() {
  Json root = object("Spike Bar");
  root["tag"] = names::tag::Badly;
  root["layer"] = names::layer::Prop;
  // The root has no mesh of its own, so the size is spelled out here. It repeats the scale of the
  // "Bar" child below; change the two together.
  Json box = component("BoxCollider");
  box["size"] = vec(glm::vec3(7, 0.5f, 0.5f));
  add(root, box);
  add(root, kinematicBody(3));
  add(root, shrinkAway({0, 4, 7}));
  // Turns about z, the axis the halls run along, so the bar sweeps across the flight path.
  // spikeBar() overrides the speed.
  Json spin = component("Force");
  spin["RotationAdd"] = true;
  spin["RotationSpeed"] = vec(glm::vec3(0, 0, 1.6f));
  add(root, spin);
  add(root, quietSource());
  child(root, glowMesh("Bar", "box", {0, 0, 0}, {7, 0.5f, 0.5f}, {0.45f, 0.07f, 0.1f},
                       {0.6f, 0.04f, 0.08f}));
  // Runs for -1 and +1 only. The offset 3.5 is half the bar's length of 7, which centres a sphere
  // on each end.
  for (int side = -1; side <= 1; side += 2) {
    child(root,
          glowMesh(side < 0 ? "Tip L" : "Tip R", "sphere", {static_cast<float>(side) * 3.5f, 0, 0},
                   glm::vec3(0.8f), {1, 0.3f, 0.2f}, {1, 0.2f, 0.1f}));
  }
  child(root, glowMesh("Hub", "cylinder", {0, 0, 0}, {0.9f, 0.7f, 0.9f}, {0.3f, 0.3f, 0.35f},
                       {0.1f, 0.1f, 0.12f}));
  child(root, embers("embers", {1, 0.3f, 0.3f}, 2.5f));
  root["comment"] =
      "A spinning bar across the flight (a hazard). Tap it: it stops, is thrown aside and "
      "shrinks away.";
  return {std::string(names::resource::SpikeBar), root};
}

TemplateFile capsuleTemplate() {
  Json root = object("Reserve Capsule");
  root["layer"] = names::layer::Prop;
  Json r = component("MeshRenderer");
  r["mesh"] = "cylinder";
  r["color"] = rgba(0.25f, 0.8f, 0.4f);
  r["emission"] = rgba(0.1f, 0.6f, 0.25f);
  add(root, r);
  Json box = component("BoxCollider");
  box["size"] = vec(glm::vec3(1.3f, 1.2f, 1.3f));
  add(root, box);
  add(root, kinematicBody(1));
  // Explosion holds the id of the inactive refill child; this is the link from opening the capsule
  // to its reserve.
  Json f = component("Force");
  f["ForceAdd"] = true;
  f["ForceVel"] = vec(glm::vec3(0, 7, 2));
  f["ForceRot"] = vec(glm::vec3(4, 1, 6));
  f["ExplosionAdd"] = true;
  f["Explosion"] = "refill";
  f["RotationAdd"] = true;
  f["RotationSpeed"] = vec(glm::vec3(0, 1.5f, 0));
  f["AudioList"] = Json::array({"sounds/power_up.wav"});
  add(root, f);
  add(root, quietSource());
  // The bands sit at 0.42 below and above the middle, and their width of 1.08 makes them stand out
  // from the body.
  for (int band = -1; band <= 1; band += 2) {
    child(root, glowMesh(band < 0 ? "Band Low" : "Band High", "cylinder",
                         {0, static_cast<float>(band) * 0.42f, 0}, {1.08f, 0.08f, 1.08f},
                         {0.8f, 1, 0.85f}, {0.6f, 1, 0.7f}));
  }
  // Fixed here for all capsules, since reserveCapsule() overrides the camera but not the amount.
  child(root, refill(kCapsuleReserve));
  root["comment"] =
      "A sealed reserve capsule: tap it open and its refill adds reserve. Place it with an "
      "override of Refill's AddReserved.Cam_Object (the camera).";
  return {std::string(names::resource::ReserveCapsule), root};
}

TemplateFile ringTemplate() {
  Json root = object("Reserve Ring");
  root["layer"] = names::layer::IgnoreRay;
  // The 3.6 opening reaches between the centre lines of the bars, which lie at 1.8 on either side.
  Json trigger = component("BoxCollider");
  trigger["isTrigger"] = true;
  trigger["size"] = vec(glm::vec3(3.6f, 3.6f, 0.6f));
  add(root, trigger);
  Json stream = component("ModuleActions");
  stream["ActivateNext"] = true;
  stream["NextModule"] = "refill";
  add(root, stream);
  const glm::vec3 green(0.3f, 1, 0.5f);
  // Each bar is 3.8 long, a little over the 3.6 between centre lines plus one thickness of 0.16,
  // so the corners close.
  child(root, glowMesh("Top", "box", {0, 1.8f, 0}, {3.8f, 0.16f, 0.16f}, green, green));
  child(root, glowMesh("Bottom", "box", {0, -1.8f, 0}, {3.8f, 0.16f, 0.16f}, green, green));
  child(root, glowMesh("Left", "box", {-1.8f, 0, 0}, {0.16f, 3.8f, 0.16f}, green, green));
  child(root, glowMesh("Right", "box", {1.8f, 0, 0}, {0.16f, 3.8f, 0.16f}, green, green));
  // The 10 is a default; reserveRing() writes its own amount over it.
  child(root, refill(10));
  root["comment"] =
      "A reserve ring: flying through switches its refill on. Place it with overrides of "
      "Refill's AddReserved.Cam_Object and ThisAdd.";
  return {std::string(names::resource::ReserveRing), root};
}

// The templates leave Cam_Object unset because the camera's id is known only to the level that
// places the pick-up.
Json cameraOverride(const std::string& camera) {
  return {{"path", "Refill"}, {"type", "AddReserved"}, {"field", "Cam_Object"}, {"value", camera}};
}

}  // namespace

// Starting on awake is fixed, so an effect that must wait belongs in an inactive object, as in
// refill(). Fields without a default in Sparks are JSON null until set and are written unchecked;
// a caller has to fill in duration, lifetime, speed, size, color and the three shape and count
// limits.
Json sparks(const Sparks& s) {
  Json p = component("ParticleSystem");
  p["looping"] = s.looping;
  p["playOnAwake"] = true;
  p["duration"] = s.duration;
  p["startLifetime"] = s.lifetime;
  p["startSpeed"] = s.speed;
  p["startSize"] = s.size;
  p["startColor"] = s.color;
  if (!s.gravity.is_null()) p["gravityModifier"] = s.gravity;
  p["emissionRate"] = s.emissionRate;
  if (!s.bursts.is_null()) p["bursts"] = s.bursts;
  p["maxParticles"] = s.maxParticles;
  p["coneAngle"] = s.coneAngle;
  p["shapeRadius"] = s.shapeRadius;
  p["sizeAtEnd"] = s.sizeAtEnd;
  p["alphaAtEnd"] = 0;
  p["additive"] = true;
  return p;
}

Json clipSource(const std::string& clip, bool playOnAwake) {
  Json a = component("AudioSource");
  a["clip"] = clip;
  a["playOnAwake"] = playOnAwake;
  return a;
}

std::vector<TemplateFile> makeReserveTemplates() {
  return {spikeBlockTemplate(), spikeBarTemplate(), capsuleTemplate(), ringTemplate()};
}

// With throwX at -1 the block is yawed by -25 degrees and thrown along (-9, 4, 5); +1 mirrors
// both. Fractions weaken the turn and the sideways part alike, but not the lift.
Json spikeBlock(const std::string& id, const glm::vec3& position, float throwX, float size) {
  Json p = placement(names::resource::SpikeBlock, id, "Spike Block " + id, position);
  p["scale"] = vec(glm::vec3(size));
  p["rotation"] = vec(glm::vec3(0, 25.0f * throwX, 0));
  // The override replaces the whole vector, so the template's (0, 3, 6) is not added to it.
  p["overrides"] = Json::array({{{"path", ""},
                                 {"type", "ScaleBox"},
                                 {"field", "AddForce"},
                                 {"value", vec(glm::vec3(9 * throwX, 4, 5))}}});
  return p;
}

// A negative spin turns the bar the other way. Both overrides address root components, hence the
// empty paths.
Json spikeBar(const std::string& id, const glm::vec3& position, float throwX, float spin) {
  Json p = placement(names::resource::SpikeBar, id, "Spike Bar " + id, position);
  p["overrides"] = Json::array({{{"path", ""},
                                 {"type", "ScaleBox"},
                                 {"field", "AddForce"},
                                 {"value", vec(glm::vec3(8 * throwX, 5, 5))}},
                                {{"path", ""},
                                 {"type", "Force"},
                                 {"field", "RotationSpeed"},
                                 {"value", vec(glm::vec3(0, 0, spin))}}});
  return p;
}

Json reserveCapsule(const std::string& id, const glm::vec3& position, const std::string& camera) {
  Json p = placement(names::resource::ReserveCapsule, id, "Reserve Capsule " + id, position);
  p["overrides"] = Json::array({cameraOverride(camera)});
  return p;
}

Json reserveRing(const std::string& id, const glm::vec3& position, const std::string& camera,
                 int reserve) {
  Json p = placement(names::resource::ReserveRing, id, "Reserve Ring " + id, position);
  p["overrides"] = Json::array(
      {cameraOverride(camera),
       {{"path", "Refill"}, {"type", "AddReserved"}, {"field", "ThisAdd"}, {"value", reserve}}});
  return p;
}

}  // namespace levelgen
