/*
 * Builds the scene JSON of one reserve level from a ReserveDesign. Rooms lie end to end along z,
 * each with its contents in local coordinates, and the number of rooms times roomLength fixes
 * where the finish line, its hall and the reserve's MaxDistance fall. Objects refer to one another
 * by string ids such as camera, course, finish and room0, so an id changed in one builder must
 * change wherever it is named. A caller starts from reserveDesign, fills in the look, rooms and
 * pace, then calls makeReserveLevel. The tunnel, its triggers and the finish hang under the course
 * object, while the camera stays outside it.
 */
#include "ReserveLevel.h"

#include <string>

#include "CourseKit.h"
#include "CourseParts.h"
#include "MenuCatalogue.h"
#include "ReserveHud.h"
#include "ReserveTemplates.h"
#include "names/Layers.h"
#include "names/SaveKeys.h"
#include "names/Scenes.h"
#include "names/Tags.h"

namespace levelgen {

namespace {

// Inner faces of the tunnel: the walls stand at x = -6 and 6 and the ceiling at y = 7, with the
// floor at y = 0. Colliders and meshes both lie outside these planes.
constexpr float kHalfWidth = 6;
constexpr float kHeight = 7;
constexpr float kCameraHeight = 2.4f;
constexpr float kRibSpacing = 15;
// The glide must end well inside the hall: resting at 30 of its 70 units leaves 40 before the end
// wall.
constexpr float kGlide = 30;  // the finish line to the rest point
constexpr float kHallLength = 70;

// A collider with no mesh. What the player sees is built separately by mesh, so a change of size
// has to be made in both.
Json solid(const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
  Json s = object(name);
  at(s, centre);
  Json b = component("BoxCollider");
  b["size"] = vec(size);
  add(s, b);
  return s;
}

// A trigger volume across the tunnel at z (on the layer rays ignore), carrying `c`.
Json gateTrigger(const std::string& name, float z, Json c, const std::string& id = "") {
  // The id is written only when one is given; of the gates here just the finish line needs it,
  // because other components refer to it.
  Json t = crossing(name, z);
  if (!id.empty()) t["id"] = id;
  add(t, std::move(c));
  return t;
}

// A surface of the tunnel: lit in its colour, or glowing (an unlit box) when `glow`.
Json mesh(const std::string& name, const std::string& shape, const glm::vec3& position,
          const glm::vec3& scale, const glm::vec3& c, bool glow = false) {
  // The shape counts only for lit surfaces: a glowing one is a box whatever is passed.
  return glow ? glowBox(name, position, scale, c)
              : box(name, position, scale, color(c), false, shape);
}

Json lamp(const glm::vec3& position, const glm::vec3& c, float intensity) {
  return pointLight("Light", position, c, intensity, 30);
}

// The tunnel of one room: a collision shell, floor, walls and ceiling, glowing ribs, edge strips
// and lamps, and what stands in it.
Json room(const ReserveDesign& d, int index, const std::string& camera) {
  const ReserveLook& look = d.look;
  const float length = d.roomLength;
  // Room 3 (index 2) of a course with 120-unit rooms starts at 240. Everything added to the room
  // below is placed relative to that start.
  const float z0 = length * static_cast<float>(index);
  // The name counts from one and the id from zero, so "Room 3" is "room2". streamTrigger builds
  // the same ids.
  Json r = object("Room " + std::to_string(index + 1), "room" + std::to_string(index));
  at(r, {0, 0, z0});
  // Rooms 0 and 1 start active because the first stream trigger stands in room 1 and switches on
  // room 2.
  if (index >= 2) r["active"] = false;  // streamed in as the camera comes near

  Json shell = object("Shell");
  const float mid = length * 0.5f;
  // The centre lies half a thickness below zero, which puts the top face exactly at y = 0. The
  // extra unit of width reaches under both 0.5-thick walls, so no gap is left at the corners.
  child(shell, solid("Floor", {0, -0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, length}));
  child(shell, solid("Ceiling", {0, kHeight + 0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, length}));
  child(shell,
        solid("Wall L", {-kHalfWidth - 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, length}));
  child(shell, solid("Wall R", {kHalfWidth + 0.25f, kHeight * 0.5f, mid}, {0.5f, kHeight, length}));
  child(r, shell);

  // The slab mesh is a tenth as thick as it is wide: a y scale of 4 makes it 0.4 thick.
  const float shade = index % 2 ? 0.9f : 1.0f;
  // With a thickness of 0.4 and its centre at -0.2, the visible floor ends at y = 0, flush with
  // the collider. Odd rooms are a tenth darker, which sets neighbouring rooms apart.
  child(r, mesh("Floor", "slab", {0, -0.2f, mid}, {kHalfWidth * 2, 4, length}, look.floor * shade));
  child(r, mesh("Ceiling", "slab", {0, kHeight + 0.2f, mid}, {kHalfWidth * 2, 4, length},
                look.wall * 0.5f * shade));
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    const char* s = side < 0 ? " L" : " R";
    child(r, mesh(std::string("Wall") + s, "box", {sx * (kHalfWidth + 0.2f), kHeight * 0.5f, mid},
                  {0.4f, kHeight, length}, look.wall * shade));
    // Half a unit shorter than the room, so the glowing line breaks briefly at each joint between
    // rooms.
    child(r, mesh(std::string("Strip") + s, "box", {sx * (kHalfWidth - 0.1f), 0.1f, mid},
                  {0.12f, 0.12f, length - 0.5f}, look.glow, true));
  }
  // The division is cut to a whole number: 120 gives 8 ribs, from 7.5 to 112.5, and 115 gives 7,
  // the last at 97.5. Room lengths that are multiples of 15 keep the spacing even across a joint.
  const int ribs = static_cast<int>(length / kRibSpacing);
  for (int k = 0; k < ribs; ++k) {
    const float z = kRibSpacing * (static_cast<float>(k) + 0.5f);
    Json rib = object("Rib " + std::to_string(k + 1));
    at(rib, {0, 0, z});
    for (int side = -1; side <= 1; side += 2) {
      const float sx = static_cast<float>(side);
      // The pillar spans 5.3 to 6 from the middle, touching the wall. The glowing edge sits just
      // off its inner corner, on the side facing the approaching camera (negative z).
      child(rib,
            mesh(side < 0 ? "Pillar L" : "Pillar R", "box",
                 {sx * (kHalfWidth - 0.35f), kHeight * 0.5f, 0}, {0.7f, kHeight, 0.9f}, look.rib));
      child(rib, mesh(side < 0 ? "Edge L" : "Edge R", "box",
                      {sx * (kHalfWidth - 0.75f), kHeight * 0.5f, -0.46f},
                      {0.06f, kHeight - 1, 0.06f}, look.glow, true));
    }
    child(rib, mesh("Arch", "box", {0, kHeight - 0.4f, 0}, {kHalfWidth * 2, 0.8f, 0.9f}, look.rib));
    child(rib, mesh("Arch Edge", "box", {0, kHeight - 0.85f, -0.46f},
                    {kHalfWidth * 2 - 1.6f, 0.06f, 0.06f}, look.glow, true));
    // Every second rib carries a lamp, starting with the first, so both 7 and 8 ribs give four
    // lamps, 30 units apart. At y = 5.8 the lamp hangs below the arch, whose underside is at 6.2.
    if (k % 2 == 0) child(rib, lamp({0, kHeight - 1.2f, 0}, look.light, 1.4f));
    child(r, rib);
  }

  int n = 0;
  for (const RoomPiece& p : d.rooms[static_cast<std::size_t>(index)]) {
    // Room and piece numbers make the id unique over the whole course: the second piece of the
    // first room is "r1p2".
    const std::string id = "r" + std::to_string(index + 1) + "p" + std::to_string(++n);
    // This local hides the at() placing helper for the rest of the loop body.
    const glm::vec3 at(p.x, p.y, p.dz);
    switch (p.kind) {
      case RoomPiece::Block:
        // The third argument is the side, taken from the sign of x. A centred block counts as left
        // (-1), whereas a centred bar below counts as right (1).
        child(r, spikeBlock(id, at, p.x > 0 ? 1.0f : -1.0f, p.param));
        break;
      case RoomPiece::Bar:
        child(r, spikeBar(id, at, p.x >= 0 ? 1.0f : -1.0f, p.param));
        break;
      case RoomPiece::Capsule:
        child(r, reserveCapsule(id, at, camera));
        break;
      case RoomPiece::Ring:
        // The reserve a ring gives is a whole number here; a fraction in param would be dropped. A
        // ring with no param gives 1, the default of RoomPiece.
        child(r, reserveRing(id, at, camera, static_cast<int>(p.param)));
        break;
    }
  }
  return r;
}

// The room streaming: entering room k switches room k+1 on and (from the third room on)
// destroys room k-2, well out of sight behind.
Json streamTrigger(const ReserveDesign& d, int k) {
  const int rooms = static_cast<int>(d.rooms.size());
  // Two units into room k, the start of room k+1 is still roomLength - 2 away. With 120-unit rooms
  // that is 118, beyond a fogEnd of 110, so the room appears unseen in full fog. Keep fogEnd below
  // that distance when changing either value.
  const float z = d.roomLength * static_cast<float>(k) + 2;
  const std::string name = "Stream " + std::to_string(k + 1);
  // In room 1 there is nothing far enough behind to destroy, so this gate only switches on room 2.
  if (k < 2) {
    Json m = component("ModuleActions");
    m["ActivateNext"] = true;
    m["NextModule"] = "room" + std::to_string(k + 1);
    return gateTrigger(name, z, m);
  }
  // With six rooms, the gate of room 2 destroys room0 and switches on room3, and so on up to the
  // gate of room 5, which destroys room3 and is marked Last because no room follows.
  Json s = component("DestroyRoom");
  s["ThisRoom"] = "room" + std::to_string(k - 2);
  if (k + 1 < rooms) {
    s["NextRoom"] = "room" + std::to_string(k + 1);
  } else {
    s["Last"] = true;
  }
  return gateTrigger(name, z, s);
}

Json finishHall(const ReserveDesign& d, float length) {
  const ReserveLook& look = d.look;
  Json h = object("Finish Hall");
  // The hall's origin is the finish line itself, so z values below are distances past the line.
  // The hall is never streamed: it is active from the start.
  at(h, {0, 0, length});
  const float mid = kHallLength * 0.5f;
  Json shell = object("Shell");
  // Only the floor and the end wall have colliders here; the side walls and ceiling are meshes
  // alone.
  child(shell, solid("Floor", {0, -0.25f, mid}, {kHalfWidth * 2 + 1, 0.5f, kHallLength}));
  child(shell,
        solid("End Wall", {0, kHeight * 0.5f, kHallLength}, {kHalfWidth * 2, kHeight, 0.5f}));
  child(h, shell);
  child(h, mesh("Floor", "slab", {0, -0.2f, mid}, {kHalfWidth * 2, 4, kHallLength},
                look.floor * 1.2f));
  child(h, mesh("Ceiling", "slab", {0, kHeight + 0.2f, mid}, {kHalfWidth * 2, 4, kHallLength},
                look.wall * 0.6f));
  for (int side = -1; side <= 1; side += 2) {
    const float sx = static_cast<float>(side);
    child(h, mesh(side < 0 ? "Wall L" : "Wall R", "box",
                  {sx * (kHalfWidth + 0.2f), kHeight * 0.5f, mid}, {0.4f, kHeight, kHallLength},
                  look.wall * 1.1f));
    // The finish gate's posts.
    child(h, mesh(side < 0 ? "Post L" : "Post R", "box", {sx * 4.2f, kHeight * 0.5f - 0.8f, 0},
                  {0.25f, kHeight - 1.6f, 0.25f}, {1, 0.9f, 0.45f}, true));
  }
  // The width of 8.65 is the 8.4 between the post centres plus one post thickness, so the bar ends
  // flush with the outer faces. Its centre lies at the posts' top, y = 5.4.
  child(h, mesh("Gate Bar", "box", {0, kHeight - 1.6f, 0}, {8.65f, 0.25f, 0.25f}, {1, 0.9f, 0.45f},
                true));
  child(h, mesh("Line", "box", {0, 0.02f, 0}, {8.4f, 0.04f, 0.6f}, {1, 0.9f, 0.45f}, true));
  child(h, mesh("End Wall", "box", {0, kHeight * 0.5f, kHallLength},
                {kHalfWidth * 2, kHeight, 0.5f}, look.wall * 0.8f));
  child(h, mesh("End Glow", "box", {0, kHeight * 0.5f, kHallLength - 0.3f}, {6, 0.2f, 0.05f},
                look.glow, true));
  child(h, lamp({0, kHeight - 1.2f, 20}, {1, 0.9f, 0.7f}, 2));
  child(h, lamp({0, kHeight - 1.2f, 50}, look.light, 1.5f));

  // The celebration at the rest point.
  Json salut = object("Salut", "salut");
  // Hidden until wanted; finishLine hands this object's id to the Finish component.
  salut["active"] = false;
  // Nine units past the rest point, so the sparks rise in front of the resting camera.
  at(salut, {0, 0.5f, kGlide + 9});
  salut["rotation"] = vec(glm::vec3(-90, 0, 0));
  // The bursts repeat every 1.2 seconds and a spark lives 1.6, so up to three bursts overlap: 60 +
  // 40 + 60 = 160 sparks, within the limit of 240.
  add(salut,
      sparks({.looping = true,
              .duration = 1.2,
              .lifetime = 1.6,
              .speed = 9,
              .size = 0.16,
              .color = rgba(1, 0.85f, 0.4f, 1),
              .gravity = 0.7,
              .bursts = Json::array({{{"time", 0}, {"count", 60}}, {{"time", 0.6}, {"count", 40}}}),
              .maxParticles = 240,
              .coneAngle = 30,
              .shapeRadius = 2.5,
              .sizeAtEnd = 0.3}));
  add(salut, clipSource("sounds/finish.wav", true));
  child(h, salut);
  return h;
}

Json finishLine(const ReserveDesign& d, float length) {
  Json f = component("Finish");
  // The catalogue index counts from zero and this field from one: "Level3" has index 2 and stores
  // 3.
  f["NewAssembleL"] = d.catalogueIndex + 1;
  f["AssembleName"] = names::key::levelDistance(d.catalogueIndex);
  // Measured to the rest point rather than to the line: a 720-unit course gives 750.
  f["ReserveDist"] = length + kGlide;
  f["Salut"] = "salut";
  f["availableHits"] = d.availableHits;
  f["starsKey"] = names::key::levelStars(d.catalogueIndex);
  return gateTrigger("Finish Line", length, f, "finish");
}

// The best-distance marker: a thin golden gate where the last runs ended.
Json recordMarker() {
  // The component sits on the parent, which stays active, while the gate it names starts hidden.
  Json m = object("Record");
  Json use = component("RecordUse");
  use["FinishObj"] = "finish";
  use["Sprite"] = "recordsprite";
  add(m, use);
  Json sprite = object("Record Gate", "recordsprite");
  sprite["active"] = false;
  child(sprite, mesh("Line", "box", {0, 0.03f, 0}, {kHalfWidth * 2 - 1, 0.05f, 0.3f},
                     {1, 0.8f, 0.2f}, true));
  for (int side = -1; side <= 1; side += 2) {
    child(sprite, mesh(side < 0 ? "Flag L" : "Flag R", "box",
                       {static_cast<float>(side) * (kHalfWidth - 0.8f), 1.2f, 0},
                       {0.1f, 2.4f, 0.1f}, {1, 0.8f, 0.2f}, true));
  }
  child(m, sprite);
  return m;
}

Json cameraObject(const ReserveDesign& d, float length) {
  Json cam = object("Main Camera", "camera");
  cam["tag"] = names::tag::Camera;
  cam["layer"] = names::layer::IgnoreRay;
  at(cam, {0, kCameraHeight, 0});
  Json camera = component("Camera");
  camera["fieldOfView"] = 66;
  camera["nearClipPlane"] = 0.1;
  // Beyond the fogEnd of both levels (110 and 95), so geometry is already lost in fog before the
  // far plane cuts it. The background takes the fog colour for the same reason: the cut leaves no
  // visible edge.
  camera["farClipPlane"] = 150;
  camera["gradientSky"] = false;
  camera["backgroundColor"] = color(d.look.fog);
  add(cam, camera);
  add(cam, component("AudioListener"));

  Json flight = component("CameraAnimation");
  flight["speed"] = d.speed;
  flight["DoubleSpeed"] = d.speed;
  // An even flight sets Go and needs no curve. For a changing pace the design turns constantSpeed
  // off and supplies speedCurve; a null curve is left out of the JSON.
  flight["Go"] = d.constantSpeed;
  if (!d.speedCurve.is_null()) flight["AnimSpeed"] = d.speedCurve;
  add(cam, flight);
  Json reserve = component("SystemKilling");
  // The course up to the finish line, without the glide that finishLine adds to its own distance.
  reserve["MaxDistance"] = length;
  reserve["Convertation"] = d.convertation;
  reserve["Sound_GameOver"] = "sounds/game_over.wav";
  // These two ids belong to objects made elsewhere: the empty "nocollision" in makeReserveLevel
  // and "lessons" in the HUD. The "red" given to Badly below is the HUD's hit flash.
  reserve["NoCollision"] = "nocollision";
  reserve["Lessons"] = "lessons";
  add(cam, reserve);
  Json badly = component("Badly");
  badly["RedFonGO"] = "red";
  badly["SoundBadly"] = "sounds/obstacle_hit.wav";
  add(cam, badly);

  // Shots and taps as in every level (no blast pool: nothing here is blasted by a shot).
  addShooterParts(cam, 0);
  Json listener = lostTargetListener(kHalfWidth, kHeight);
  child(cam, listener);
  return cam;
}

Json reserveEnvironment(const ReserveLook& look) {
  Json e = object("Environment");
  Json settings = object("Render Settings");
  Json rs = component("RenderSettings");
  rs["ambientSkyColor"] = color(look.light * 0.6f);
  rs["ambientGroundColor"] = color(look.floor);
  rs["ambientIntensity"] = 0.8;
  rs["fog"] = true;
  rs["fogUsesSkyColor"] = false;
  rs["fogColor"] = color(look.fog);
  // The near end of the fog is fixed, so a look's fogEnd has to be greater than 24.
  rs["fogStart"] = 24;
  rs["fogEnd"] = look.fogEnd;
  add(settings, rs);
  child(e, settings);
  Json sun = object("Key Light");
  sun["rotation"] = vec(glm::vec3(55, -30, 0));
  Json l = component("Light");
  l["lightType"] = "directional";
  l["intensity"] = 0.4;
  l["color"] = color(look.light);
  add(sun, l);
  child(e, sun);
  return e;
}

// The lesson triggers: hazards at the start, then the first capsule and the first ring.
void lessonTriggers(const ReserveDesign& d, Json& course) {
  // Minus one means not found yet. The search keeps the first match in list order, not the
  // nearest, so a room's pieces should be listed by increasing dz.
  float capsuleAt = -1, ringAt = -1;
  for (std::size_t r = 0; r < d.rooms.size(); ++r) {
    for (const RoomPiece& p : d.rooms[r]) {
      const float z = d.roomLength * static_cast<float>(r) + p.dz;
      if (p.kind == RoomPiece::Capsule && capsuleAt < 0) capsuleAt = z;
      if (p.kind == RoomPiece::Ring && ringAt < 0) ringAt = z;
    }
  }
  auto trigger = [&](int part, float z) {
    Json t = component("TriggerLessonActivator");
    t["lessons"] = "lessons";
    t["partId"] = part;
    // Names count from one and partId from zero: "Lesson 1" shows part 0.
    child(course, gateTrigger("Lesson " + std::to_string(part + 1), z, t));
  };
  trigger(0, 4);
  // In Level 3 the first capsule is at 70 and the first ring at 120 + 25 = 145, so their lessons
  // start at 30 and 115. A first capsule closer than 44 would put its lesson ahead of the hazard
  // lesson at 4.
  if (capsuleAt > 0) trigger(1, capsuleAt - 40);
  if (ringAt > 0) trigger(2, ringAt - 30);
}

}  // namespace

// Takes the number as players see it, from one, and stores the index from zero. The look, rooms
// and pace keep their defaults until the caller sets them; rooms starts empty.
ReserveDesign reserveDesign(int number, const std::string& idea, const std::string& nextScene) {
  ReserveDesign d;
  d.catalogueIndex = number - 1;
  d.title = "Level " + std::to_string(number);
  d.comment = d.title + " (written by tools/levelgen): " + idea;
  d.nextScene = nextScene;
  d.menuScene = std::string(names::scene::Menu);
  return d;
}

float courseLength(const ReserveDesign& design) {
  return design.roomLength * static_cast<float>(design.rooms.size());
}

Json makeReserveLevel(const ReserveDesign& d) {
  // One length serves the camera's reserve, the finish line and the hall, which keeps the three in
  // step when rooms are added or removed.
  const float length = courseLength(d);
  Json scene = Json::object();
  scene["comment"] = d.comment;
  Json objects = Json::array();
  for (Json& holder : levelHolders()) objects.push_back(holder);
  objects.push_back(reserveEnvironment(d.look));
  objects.push_back(cameraObject(d, length));
  objects.push_back(object("Pyramides"));
  objects.push_back(lastPlayedGame(names::scene::level(d.catalogueIndex)));
  // An empty, inactive object that exists so the camera's NoCollision id has something to refer
  // to.
  Json nothing = object("No Collision", "nocollision");
  nothing["active"] = false;
  objects.push_back(nothing);

  Json course = object("Course", "course");
  const int rooms = static_cast<int>(d.rooms.size());
  for (int k = 0; k < rooms; ++k) child(course, room(d, k, "camera"));
  // Room 0 needs no gate, since the flight starts there with rooms 0 and 1 already active.
  for (int k = 1; k < rooms; ++k) child(course, streamTrigger(d, k));
  for (std::size_t i = 0; i < d.rollsAt.size(); ++i) {
    Json roll = component("TriggerOther");
    roll["ThisRotation"] = true;
    roll["Cam"] = "camera";
    // A full turn, so the view ends as level as it began.
    roll["Angle"] = 360;
    roll["AngleSpeed"] = d.rollSpeed;
    child(course, gateTrigger("Roll " + std::to_string(i + 1), d.rollsAt[i], roll));
  }
  // A recentreLength of zero, the default, leaves the gate out. The reset names the camera and the
  // course separately, so anything placed by course distance belongs under course to stay in line
  // with the rooms.
  if (d.recentreLength > 0) {
    Json reset = component("ResetFloat");
    reset["ObjectCam"] = "camera";
    reset["ObjectRooms"] = "course";
    reset["DeleteFloat"] = d.recentreLength;
    reset["FinishSend"] = "finish";
    child(course, gateTrigger("Recentre", d.recentreAt, reset));
  }
  lessonTriggers(d, course);
  child(course, recordMarker());
  child(course, finishLine(d, length));
  child(course, finishHall(d, length));
  objects.push_back(course);
  objects.push_back(makeReserveHud(d));
  scene["objects"] = objects;
  return scene;
}

}  // namespace levelgen
