/*
 * Builds the interactive props of a course as JSON trees, each returned whole for the caller to
 * place. A prop builder raises its own counter in the shared Props and makes its ids from the new
 * number, and the behaviour components then name their parts by those id strings. An id and the
 * fields that refer to it therefore have to change together. One Props has to serve a whole level,
 * because a fresh one would start again at 1 and repeat ids. The small builders at the top supply
 * the bodies, sounds and clean-up that the props share.
 */
#include "CourseProps.h"

#include "CourseKit.h"
#include "names/Layers.h"
#include "names/Tags.h"

namespace levelgen {

// Mass is not written here, so a prop that needs its own adds it to the result, as the hung crate
// does. The angular drag is the same for each body until a caller overwrites it, as the valve
// wheel does.
Json rigidbody(bool kinematic, bool gravity, float drag) {
  Json b = component("Rigidbody");
  b["isKinematic"] = kinematic;
  b["useGravity"] = gravity;
  b["drag"] = drag;
  b["angularDrag"] = 0.4;
  return b;
}

// An empty clip is left out of the component altogether: the props that call this without one name
// their sounds in their behaviour component instead. The source never starts by itself unless the
// caller changes playOnAwake afterwards.
Json audio(const std::string& clip, bool loop) {
  Json a = component("AudioSource");
  a["playOnAwake"] = false;
  if (!clip.empty()) a["clip"] = clip;
  if (loop) a["loop"] = true;
  return a;
}

// Thrown props are removed once they lag 15 units behind the camera.
Json lagBehind() {
  Json d = component("DestroyAll");
  d["Cam_Object"] = "camera";
  d["Distance"] = 15;
  return d;
}

// A crate hung from the ceiling on a rope of hinged links (built by RopeSystem when the hall
// switches on), swinging into the flight: shoot it aside.
Json ropeCrate(Props& n, const glm::vec3& top, float drop, const Palette& p) {
  // The counter is raised before use, so the first rope is "rope1" with the parts "rope1link",
  // "rope1crate" and "rope1line". The holder and the link are on the layer that shots ignore,
  // which leaves the crate as the part to hit.
  const std::string id = "rope" + std::to_string(++n.ropes);
  Json holder = object("Rope " + std::to_string(n.ropes));
  holder["layer"] = names::layer::IgnoreRay;
  Json link = object("Link", id + "link");
  link["layer"] = names::layer::IgnoreRay;
  at(link, top);
  link["scale"] = vec(glm::vec3(0.12f, 0.5f, 0.12f));
  Json r = component("MeshRenderer");
  r["mesh"] = "box";
  r["color"] = color(p.wall * 0.5f);
  add(link, r);
  // The link is kinematic, so gravity does not pull it away from the ceiling, while the crate
  // further down has a free body that can fall and swing.
  add(link, rigidbody(true));
  Json hinge = component("HingeJoint");
  hinge["anchor"] = vec(glm::vec3(0, 0.5f, 0));
  hinge["axis"] = vec(glm::vec3(1, 0, 0));
  add(link, hinge);
  child(holder, link);
  Json crate = object("Hung Crate", id + "crate");
  crate["tag"] = names::tag::ShotOther;
  crate["layer"] = names::layer::Obstacle;
  at(crate, top - glm::vec3(0, drop, 0));
  // Swung out along z so it swings through the flight line.
  crate["rotation"] = vec(glm::vec3(0, 25, 0));
  crate["scale"] = vec(glm::vec3(1.1f));
  Json cr = component("MeshRenderer");
  cr["mesh"] = "box";
  cr["color"] = rgba(0.95f, 0.5f, 0.2f);
  cr["emission"] = rgba(0.25f, 0.1f, 0.02f);
  add(crate, cr);
  add(crate, component("BoxCollider"));
  // Light drag of 0.05, half the default, lets the crate keep swinging for longer.
  Json cb = rigidbody(false, true, 0.05f);
  cb["mass"] = 1.5;
  add(crate, cb);
  Json ch = component("HingeJoint");
  ch["anchor"] = vec(glm::vec3(0, 0.5f, 0));
  ch["axis"] = vec(glm::vec3(1, 0, 0));
  add(crate, ch);
  child(holder, crate);
  Json line = object("Rope Line", id + "line");
  Json lr = component("LineRenderer");
  lr["startWidth"] = 0.06;
  lr["endWidth"] = 0.06;
  lr["startColor"] = color(p.light * 0.7f);
  lr["endColor"] = color(p.light * 0.7f);
  add(line, lr);
  child(holder, line);
  // The rope is given only the ids of its two ends and of the line that draws it, so these three
  // strings must match the objects built above. The component goes on the holder, which is the
  // parent of all three.
  Json rope = component("RopeSystem");
  rope["LineOfRope"] = id + "line";
  rope["CountOfJoints"] = 6;
  rope["BeginJoint"] = id + "link";
  rope["InsidePivot"] = id + "crate";
  add(holder, rope);
  return holder;
}

// A lantern on a rod from the ceiling: tap it and it swings away; its cord is drawn through
// eleven points along the rod.
Json lantern(Props& n, const glm::vec3& top, float length, const Palette& p) {
  const std::string id = "lantern" + std::to_string(++n.lanterns);
  Json l = object("Lantern " + std::to_string(n.lanterns), id);
  l["layer"] = names::layer::Prop;
  // The root stands at the ceiling point and carries both the body and the hinge, whose anchor is
  // zero. The cage and the cord points are its children, so they turn about that point as one
  // piece.
  at(l, top);
  add(l, rigidbody(false, true, 0.3f));
  Json hinge = component("HingeJoint");
  hinge["anchor"] = vec(glm::vec3(0, 0, 0));
  hinge["axis"] = vec(glm::vec3(0, 0, 1));
  add(l, hinge);
  // The cage is a separate child because of its scale: on the root, the same scale would also
  // squeeze the distances to the cord points.
  Json cage = object("Cage");
  cage["layer"] = names::layer::Prop;
  at(cage, {0, -length, 0});
  cage["scale"] = vec(glm::vec3(0.7f, 0.9f, 0.7f));
  Json mr = component("MeshRenderer");
  mr["mesh"] = "box";
  mr["shading"] = "unlit";
  mr["color"] = color(p.light);
  mr["emission"] = color(p.light);
  add(cage, mr);
  add(cage, component("BoxCollider"));
  child(l, cage);
  Json points = Json::array();
  // The loop includes both ends, which makes eleven points in ten equal steps. With a length of 3,
  // point 0 is at the hinge, point 5 at -1.5 and point 10 at -3, the centre of the cage. The ids
  // are collected in the same order, from top to bottom, for the cord to follow.
  for (int i = 0; i <= 10; ++i) {
    const std::string pid = id + "p" + std::to_string(i);
    Json pt = object("Point " + std::to_string(i), pid);
    at(pt, {0, -length * static_cast<float>(i) / 10.0f, 0});
    child(l, pt);
    points.push_back(pid);
  }
  Json cord = object("Cord", id + "cord");
  Json lr = component("LineRenderer");
  lr["startWidth"] = 0.05;
  lr["endWidth"] = 0.05;
  lr["startColor"] = color(p.wall * 1.4f);
  lr["endColor"] = color(p.light);
  add(cord, lr);
  cord["active"] = false;  // switched on by the lantern
  child(l, cord);
  add(l, audio());
  Json sett = component("RopeSett");
  sett["Rope"] = id + "cord";
  sett["LineRope"] = id + "cord";
  sett["ArrayPoint"] = points;
  sett["AddForce"] = vec(glm::vec3(0, 0, 7));
  sett["Sound"] = "sounds/rope_creak.wav";
  add(l, sett);
  return l;
}

namespace {

// A soft, endless cloud of additive sparks around a prop.
struct Cloud {
  float lifetime, speed, size;
  int rate, max;
  float sizeAtEnd;
};
// The rate times the lifetime gives the sparks alive at once, which should stay under the maximum:
// the canister's 24 a second for 0.6 seconds is about 14 of 40. Sparks fade to nothing by their
// end, so they do not pop out of sight.
Json glowCloud(const std::string& id, const Cloud& c, const Json& tint) {
  Json glow = object("Glow", id);
  Json ps = component("ParticleSystem");
  ps["looping"] = true;
  ps["playOnAwake"] = true;
  ps["startLifetime"] = c.lifetime;
  ps["startSpeed"] = c.speed;
  ps["startSize"] = c.size;
  ps["startColor"] = tint;
  ps["emissionRate"] = c.rate;
  ps["maxParticles"] = c.max;
  ps["sizeAtEnd"] = c.sizeAtEnd;
  ps["alphaAtEnd"] = 0;
  ps["additive"] = true;
  add(glow, ps);
  return glow;
}

}  // namespace

// A floating canister: spins in place; a tap (or the camera passing its mark) sends it off with a
// burst, a flash of flare and a sound.
Json canister(Props& n, const glm::vec3& position, float mark, bool flyOnPass, const Palette& p,
              int lesson) {
  const std::string id = "canister" + std::to_string(++n.canisters);
  Json c = object("Canister " + std::to_string(n.canisters), id);
  c["layer"] = names::layer::Prop;
  at(c, position);
  c["scale"] = vec(glm::vec3(0.8f, 1.3f, 0.8f));
  Json mr = component("MeshRenderer");
  mr["mesh"] = "cylinder";
  mr["color"] = color(p.wall * 1.6f);
  mr["emission"] = color(p.strip * 0.35f);
  add(c, mr);
  add(c, component("BoxCollider"));
  // Kinematic and without gravity, so the canister floats where it is placed instead of dropping
  // when the hall starts.
  add(c, rigidbody(true, false, 0.05f));
  add(c, audio());
  Json glow = glowCloud(id + "glow", {0.6f, 0.6f, 0.35f, 24, 40, 0.2f}, color(p.strip, 0.7f));
  glow["active"] = false;  // the canister switches it on
  child(c, glow);
  Json burst = object("Burst", id + "burst");
  burst["active"] = false;
  Json bp = component("ParticleSystem");
  bp["looping"] = false;
  bp["duration"] = 1;
  bp["startLifetime"] = 0.7;
  bp["startSpeed"] = 7;
  bp["startSize"] = 0.3;
  bp["startColor"] = rgba(1, 0.7f, 0.3f, 0.9f);
  // No steady emission: all 50 sparks come from the single burst at time 0, and the maximum of 60
  // leaves room for them. The object starts inactive, so playback waits until the burst is
  // switched on.
  bp["emissionRate"] = 0;
  bp["bursts"] = Json::array({{{"time", 0}, {"count", 50}}});
  bp["maxParticles"] = 60;
  bp["coneAngle"] = 180;
  bp["sizeAtEnd"] = 0.1;
  bp["alphaAtEnd"] = 0;
  bp["additive"] = true;
  add(burst, bp);
  Json flare = object("Flare");
  Json lf = component("LensFlare");
  lf["brightness"] = 2.2;
  lf["color"] = rgba(1, 0.8f, 0.5f);
  lf["size"] = 0.3;
  add(flare, lf);
  add(flare, component("FireFlareControl"));
  child(burst, flare);
  child(c, burst);
  add(c, lagBehind());
  Json f = component("Force");
  f["ForceAdd"] = true;
  // The sideways push follows the side the canister is on: at x = 3 it gets +6 and at x = -3 it
  // gets -6, so it flies outwards, away from the middle. Exactly at 0 it goes to the negative
  // side.
  f["ForceVel"] = vec(glm::vec3(position.x > 0 ? 6.0f : -6.0f, 5, 10));
  f["ForceRot"] = vec(glm::vec3(3, 1, 5));
  f["ExplosionAdd"] = true;
  f["Explosion"] = id + "burst";
  f["FxAdd"] = true;
  f["Fx"] = id + "glow";
  f["RotationAdd"] = true;
  f["RotationSpeed"] = vec(glm::vec3(0, 1.5f, 0));
  f["AudioList"] =
      Json::array({"sounds/explosion_1.wav", "sounds/whoosh.wav", "sounds/explosion_2.wav"});
  f["OncePlay"] = 1;
  // The mark is written below in either case; this flag is what tells a canister that leaves on
  // passing from one that waits for a tap.
  f["TakeAdd"] = flyOnPass;
  f["TakeVel"] = vec(glm::vec3(0, 2, 4));
  f["TakeRot"] = vec(glm::vec3(0, 6, 2));
  f["TakeEndPosition"] = mark;
  f["Cam"] = "camera";
  add(c, f);
  // Lesson 0 is a valid lesson, so the test is for a negative number, and the default of -1 adds
  // no component.
  if (lesson >= 0) {
    Json t = component("TouchAndActivateNewLesson");
    t["lessons"] = "lessons";
    t["lessonId"] = lesson;
    add(c, t);
  }
  return c;
}

// A glowing box on a wall shelf: a tap throws it, and it shrinks while its glow dies down.
Json glowBoxProp(Props& n, const glm::vec3& position, const Palette& p) {
  const std::string id = "glowbox" + std::to_string(++n.glows);
  Json b = object("Glow Box " + std::to_string(n.glows), id);
  b["layer"] = names::layer::Prop;
  at(b, position);
  b["scale"] = vec(glm::vec3(0.9f));
  Json mr = component("MeshRenderer");
  mr["mesh"] = "box";
  mr["color"] = color(p.strip);
  mr["emission"] = color(p.strip * 0.6f);
  add(b, mr);
  add(b, component("BoxCollider"));
  // Held still by being kinematic, but with gravity already enabled for when the body is released,
  // unlike the canister, which has it off.
  add(b, rigidbody(true, true, 0.2f));
  add(b, audio());
  child(b, glowCloud(id + "glow", {0.8f, 0.8f, 0.4f, 18, 30, 0.1f}, color(p.strip, 0.6f)));
  add(b, lagBehind());
  Json s = component("ScaleBox");
  s["Glow"] = id + "glow";
  s["ScaleEnd"] = vec(glm::vec3(0.25f));
  s["speedScale"] = 0.012;
  s["speedParticle"] = 0.01;
  // The reverse of the canister: a box at positive x is pushed by -3 and others by +3, so it comes
  // off its wall shelf towards the middle of the hall.
  s["AddForce"] = vec(glm::vec3(position.x > 0 ? -3.0f : 3.0f, 4, 6));
  s["AddRotation"] = vec(glm::vec3(4, 2, 0));
  s["Sound"] = "sounds/power_up.wav";
  add(b, s);
  return b;
}

// The wheel floats on its own body (no gravity, held in place, turning about y only), so the spin
// dies away slowly and the hiss with it.
Json valveWheel(Props& n, const glm::vec3& base, const Palette& p) {
  const std::string id = "valve" + std::to_string(++n.valves);
  Json holder = object("Valve " + std::to_string(n.valves));
  holder["layer"] = names::layer::Prop;
  at(holder, base);
  Json pipe = object("Pipe");
  at(pipe, {0, 0.9f, 0});
  pipe["scale"] = vec(glm::vec3(0.25f, 1.8f, 0.25f));
  Json pr = component("MeshRenderer");
  pr["mesh"] = "cylinder";
  pr["color"] = color(p.wall * 0.6f);
  add(pipe, pr);
  child(holder, pipe);
  Json wheel = object("Wheel", id);
  wheel["layer"] = names::layer::Prop;
  at(wheel, {0, 1.9f, 0});
  // The flat scale belongs to the rim alone. On the wheel object it would also flatten the spokes
  // and the grip, which are sized in plain units.
  Json rim = object("Rim");
  rim["scale"] = vec(glm::vec3(1.1f, 0.12f, 1.1f));
  Json rr = component("MeshRenderer");
  rr["mesh"] = "cylinder";
  rr["color"] = rgba(0.85f, 0.15f, 0.1f);
  rr["emission"] = rgba(0.2f, 0.03f, 0.02f);
  add(rim, rr);
  child(wheel, rim);
  // Two bars through the centre, at 0 and 90 degrees, make a cross of four arms.
  for (int k = 0; k < 2; ++k) {
    Json spoke = box("Spoke " + std::to_string(k + 1), {0, 0.08f, 0}, {1.0f, 0.06f, 0.14f},
                     color(p.light * 0.8f), false);
    spoke["rotation"] = vec(glm::vec3(0, 90.0f * static_cast<float>(k), 0));
    child(wheel, spoke);
  }
  Json grip = component("BoxCollider");
  grip["size"] = vec(glm::vec3(1.2f, 0.3f, 1.2f));
  add(wheel, grip);
  // The body has to be free rather than kinematic, or a push could not spin it. The constraints
  // below add up to 94: the position flags 2, 4 and 8, then 16 and 64 for rotation about x and z.
  // The flag 32, rotation about y, is left out, and that is the one turn allowed.
  Json body = rigidbody(false, false, 0.0f);
  body["angularDrag"] = 0.15;
  // Held where it stands, turning about y only.
  body["constraints"] = 14 + 16 + 64;  // the engine's flags: position, rotation about x and z
  add(wheel, body);
  Json spin = component("NonGravity");
  spin["ForceAdd"] = true;
  spin["ForceRot"] = vec(glm::vec3(0, 5, 0));
  spin["ForceRotDoing"] = vec(glm::vec3(0, 7, 0));
  spin["Sound"] = "sounds/whoosh.wav";
  add(wheel, spin);
  Json hiss = audio("sounds/valve_spin.wav", true);
  // This overrides the false that audio() writes: the loop runs from the start but at volume 0, so
  // it is silent until the volume is raised with the spin.
  hiss["playOnAwake"] = true;
  hiss["volume"] = 0;
  add(wheel, hiss);
  add(wheel, component("SoundValve"));
  child(holder, wheel);
  return holder;
}

}  // namespace levelgen
