/*
 * Builds the scene JSON of one time-budget room in two separate passes. roomShell makes a node
 * that sits at the room's z0, and the shell builders under it work in local coordinates, with z
 * running from 0 to the room's length. furnishRoom adds targets, obstacles and props in level
 * coordinates, so its layouts go through spot or add z0 themselves. Both passes take the same
 * RoomSite, whose placer and props are references, so what a room adds there stays for whatever
 * the caller builds next. Furnishing distances are fixed numbers that do not scale with the room's
 * length.
 */
#include "CampaignTBRooms.h"

#include <array>
#include <cmath>
#include <string>

#include "CourseParts.h"

namespace levelgen::tb {

namespace {

// Side walls, bands and lamps come in 15-unit panels, each centred on its own stretch: a length of
// 120 gives eight, at z 7.5, 22.5 and on to 112.5. The count rounds down, so at length 130 the
// floor and ceiling run on while the last 10 units get no panel.
void hall(Json& r, const RoomSite& site) {
  const RoomSize& s = site.size;
  const Palette& p = site.palette;
  const float mid = s.length * 0.5f;
  child(r,
        box("Floor", {0, -0.25f, mid}, {s.halfWidth * 2, 0.5f, s.length}, color(p.floor), false));
  child(r, box("Ceiling", {0, s.height + 0.25f, mid}, {s.halfWidth * 2, 0.5f, s.length},
               color(p.wall * 0.4f), false));
  constexpr float kPanel = 15;
  for (int k = 0; k < static_cast<int>(s.length / kPanel); ++k) {
    const float z = kPanel * (static_cast<float>(k) + 0.5f);
    const float shade = k % 2 ? 0.8f : 1.0f;
    Json panel = object("Panel " + std::to_string(k + 1));
    at(panel, {0, 0, z});
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side) * (s.halfWidth + 0.2f);
      child(panel, box(side < 0 ? "Wall L" : "Wall R", {x, s.height * 0.5f, 0},
                       {0.4f, s.height, kPanel - 0.3f}, color(p.wall * shade), false));
      child(panel, glowBox(side < 0 ? "Band L" : "Band R", {x * 0.985f, s.height * 0.62f, 0},
                           {0.06f, 0.16f, kPanel - 1.5f}, p.strip));
    }
    child(panel, glowBox("Lamp", {0, s.height - 0.05f, 0}, {0.5f, 0.1f, kPanel - 3}, p.light));
    // Every second panel carries a point light, which makes four for the eight panels of a
    // 120-unit room.
    if (k % 2 == 0) child(panel, pointLight("Light", {0, s.height - 1.2f, 0}, p.light, 1.4f, 26));
    child(r, panel);
  }
}

// The tube is an octagon squashed to 0.62 of its width and centred at half the room's height. With
// a half width of 7 the panel centres lie on a radius of 7.3 across and about 4.5 upwards.
void tunnel(Json& r, const RoomSite& site) {
  const RoomSize& s = site.size;
  const Palette& p = site.palette;
  const float mid = s.length * 0.5f;
  const glm::vec3 centre(0, s.height * 0.5f, mid);
  const float radius = s.halfWidth + 0.3f;
  // Eight long panels around the flight.
  for (int k = 0; k < 8; ++k) {
    // Starting at 22.5 degrees puts joints, not panel centres, at the top, bottom and sides. The
    // panel height of 0.83 times the radius is close to 2 * tan(22.5°), the side of a regular
    // octagon, so panels on a true circle would just meet; the squash draws their centres closer
    // together.
    const float a = glm::radians(22.5f + 45.0f * static_cast<float>(k));
    Json panel =
        box("Side " + std::to_string(k + 1),
            centre + glm::vec3(std::cos(a) * radius, std::sin(a) * radius * 0.62f, 0),
            {0.4f, radius * 0.83f, s.length}, color(k % 2 ? p.wall : p.wall * 0.8f), false);
    // The scene takes degrees, while cos and sin above needed radians. Turning by the same angle
    // points the panel's thin x axis outwards.
    panel["rotation"] = vec(glm::vec3(0, 0, glm::degrees(a)));
    child(r, panel);
  }
  child(r,
        box("Floor", {0, -0.25f, mid}, {s.halfWidth * 2, 0.5f, s.length}, color(p.floor), false));
  constexpr float kRing = 12;
  for (int k = 0; k < static_cast<int>(s.length / kRing); ++k) {
    Json ring = object("Ring " + std::to_string(k + 1));
    at(ring, {0, s.height * 0.5f, kRing * (static_cast<float>(k) + 0.5f)});
    for (int j = 0; j < 8; ++j) {
      // The same angles as the long panels, on a radius 0.3 smaller so that the glow shows inside
      // the tube. If the 0.62 squash changes, it must change here and in the panels together.
      const float a = glm::radians(22.5f + 45.0f * static_cast<float>(j));
      Json seg = glowBox("Glow " + std::to_string(j + 1),
                         {std::cos(a) * (radius - 0.3f), std::sin(a) * (radius - 0.3f) * 0.62f, 0},
                         {0.12f, radius * 0.7f, 0.25f}, j % 2 ? p.strip : p.light);
      seg["rotation"] = vec(glm::vec3(0, 0, glm::degrees(a)));
      child(ring, seg);
    }
    if (k % 2 == 0) child(ring, pointLight("Light", {0, 1.5f, 0}, p.light, 1.5f, 24));
    child(r, ring);
  }
}

// Works in steps of 24 units, so a 120-unit room gets five pairs of pillars at z 12, 36, 60, 84
// and 108.
void open(Json& r, const RoomSite& site) {
  const RoomSize& s = site.size;
  const Palette& p = site.palette;
  const float mid = s.length * 0.5f;
  child(r,
        box("Ground", {0, -0.25f, mid}, {s.halfWidth * 6, 0.5f, s.length}, color(p.floor), false));
  child(r, glowBox("Path L", {-s.halfWidth, 0.02f, mid}, {0.12f, 0.04f, s.length - 2}, p.strip));
  child(r, glowBox("Path R", {s.halfWidth, 0.02f, mid}, {0.12f, 0.04f, s.length - 2}, p.strip));
  constexpr float kStep = 24;
  for (int k = 0; k < static_cast<int>(s.length / kStep); ++k) {
    const float z = kStep * (static_cast<float>(k) + 0.5f);
    // Lone pillars out to the sides, alternating in height, and a gantry over the flight.
    for (int side = -1; side <= 1; side += 2) {
      // With a room height of 8, even steps give pillars of 8.8 and odd ones 12.8. The k % 3 term
      // below moves them outwards in turn, to 10.5, 11.5 and 12.5 from the centre at a half width
      // of 7, well within the ground's 21.
      const float h = s.height * (k % 2 ? 1.6f : 1.1f);
      const float x = static_cast<float>(side) * (s.halfWidth + 3.5f + static_cast<float>(k % 3));
      Json pillar = box(side < 0 ? "Pillar L" : "Pillar R", {x, h * 0.5f, z}, {1.2f, h, 1.2f},
                        color(p.wall), false);
      child(pillar, glowBox("Cap", {0, 0.5f, 0}, {1.1f, 0.03f, 1.1f}, p.light));
      child(r, pillar);
    }
    Json gantry = object("Gantry " + std::to_string(k + 1));
    // Half a step on puts each gantry midway between two pairs of pillars. The last one lands at z
    // 120 in a 120-unit room, right on the border with whatever follows.
    at(gantry, {0, 0, z + kStep * 0.5f});
    for (int side = -1; side <= 1; side += 2)
      child(gantry, box(side < 0 ? "Leg L" : "Leg R",
                        {static_cast<float>(side) * (s.halfWidth + 0.4f), s.height * 0.5f, 0},
                        {0.5f, s.height, 0.5f}, color(p.wall * 0.7f), false));
    child(gantry, box("Beam", {0, s.height, 0}, {s.halfWidth * 2 + 1.3f, 0.5f, 0.5f},
                      color(p.wall * 0.7f), false));
    child(gantry,
          glowBox("Lamp", {0, s.height - 0.3f, 0}, {s.halfWidth * 1.6f, 0.08f, 0.2f}, p.light));
    child(gantry, pointLight("Light", {0, s.height - 1.5f, 0}, p.light, 1.3f, 28));
    child(r, gantry);
  }
}

// Frames stand every 8 units, fifteen in a 120-unit room, and no wall or ceiling is drawn between
// them.
void ribs(Json& r, const RoomSite& site) {
  const RoomSize& s = site.size;
  const Palette& p = site.palette;
  const float mid = s.length * 0.5f;
  child(r,
        box("Floor", {0, -0.25f, mid}, {s.halfWidth * 2, 0.5f, s.length}, color(p.floor), false));
  child(r, glowBox("Centre Line", {0, 0.02f, mid}, {0.1f, 0.04f, s.length - 2}, p.strip * 0.7f));
  constexpr float kRib = 8;
  for (int k = 0; k < static_cast<int>(s.length / kRib); ++k) {
    Json rib = object("Rib " + std::to_string(k + 1));
    at(rib, {0, 0, kRib * (static_cast<float>(k) + 0.5f)});
    // Every third frame, counting from the first, is a lit one: it takes the light colour here and
    // gets the glow strip and point light below. That puts a light every 24 units.
    const glm::vec3 c = k % 3 == 0 ? p.light : p.wall;
    for (int side = -1; side <= 1; side += 2)
      child(rib, box(side < 0 ? "Post L" : "Post R",
                     {static_cast<float>(side) * (s.halfWidth + 0.1f), s.height * 0.5f, 0},
                     {0.35f, s.height, 0.35f}, color(c), false));
    child(rib,
          box("Top", {0, s.height, 0}, {s.halfWidth * 2 + 0.5f, 0.35f, 0.35f}, color(c), false));
    if (k % 3 == 0) {
      child(rib,
            glowBox("Glow", {0, s.height - 0.22f, 0}, {s.halfWidth * 2, 0.06f, 0.06f}, p.strip));
      child(rib, pointLight("Light", {0, s.height - 1.4f, 0}, p.light, 1.5f, 22));
    }
    child(r, rib);
  }
}

// Mirrors odd-numbered rooms left to right, so the same kind used in two consecutive rooms comes
// out on opposite sides.
float side(const RoomSite& site) {
  return site.index % 2 ? -1.0f : 1.0f;
}

// Turns a layout position into level coordinates at floor level. Only x is mirrored: in room index
// 1 an x of 2.6 becomes -2.6. Offsets added to the result afterwards are not mirrored.
glm::vec3 spot(const RoomSite& site, float x, float dz) {
  return {x * side(site), 0, site.z0 + dz};
}

// A glass target on a pedestal of `height`.
void standing(RoomSite& site, float x, float dz, float height, float yaw = 0) {
  // The glass stands on the pedestal's top, and a height of 0 puts it at floor level. The yaw is
  // passed on as given, so it does not flip with the room.
  const glm::vec3 base = spot(site, x, dz);
  pedestal(site.placer, base, height, site.palette.wall * 0.8f);
  glassTarget(site.placer, base + glm::vec3(0, height, 0), yaw);
}

// Puts the crate's position at camera height, so a small x leaves it in the way of the flight.
void inLine(RoomSite& site, float x, float dz, float size = 1.2f) {
  crate(site.placer, spot(site, x, dz) + glm::vec3(0, site.size.cameraHeight, 0), size);
}

// Here y is the middle of the shelf. The board is 0.3 thick, so the glass goes 0.15 higher, on its
// upper face.
void shelf(RoomSite& site, float x, float y, float dz) {
  const glm::vec3 c = spot(site, x, dz) + glm::vec3(0, y, 0);
  // The name uses the glass counter as it stands before glassTarget is called below.
  site.placer.objects.push_back(box("Shelf " + std::to_string(site.placer.glass + 1), c,
                                    {2.2f, 0.3f, 2.2f}, color(site.palette.wall * 0.8f), true));
  glassTarget(site.placer, c + glm::vec3(0, 0.15f, 0), 25);
}

void gallery(RoomSite& site) {
  struct Spot {
    float x, dz, h;
  };
  constexpr std::array<Spot, 8> spots = {{{2.6f, 14, 0.4f},
                                          {-3.0f, 26, 1.2f},
                                          {3.8f, 40, 2.0f},
                                          {-1.8f, 52, 0.2f},
                                          {2.0f, 66, 1.4f},
                                          {-3.8f, 80, 0.8f},
                                          {3.2f, 94, 0.4f},
                                          {-2.4f, 108, 1.8f}}};
  // The distance doubles as the yaw, which turns each target differently without another column in
  // the table.
  for (const Spot& s : spots) standing(site, s.x, s.dz, s.h, s.dz);
}

// Four rows at 18, 44, 70 and 96, each a pair of targets with a pair of columns 6 units behind and
// further out. Both sides are filled, so mirroring leaves the positions alike and only swaps which
// yaw lands on which side.
void colonnade(RoomSite& site) {
  const Palette& p = site.palette;
  for (int k = 0; k < 4; ++k) {
    const float dz = 18 + 26 * static_cast<float>(k);
    for (int sd = -1; sd <= 1; sd += 2) {
      const float x = static_cast<float>(sd) * 5.2f;
      Json column = box("Column", spot(site, x, dz + 6) + glm::vec3(0, site.size.height * 0.5f, 0),
                        {1.0f, site.size.height, 1.0f}, color(p.wall * 1.2f), true);
      child(column, glowBox("Band", {0, 0.2f, 0}, {1.04f, 0.02f, 1.04f}, p.strip));
      site.placer.objects.push_back(column);
      standing(site, static_cast<float>(sd) * 2.4f, dz, 0.6f + 0.4f * static_cast<float>(k % 2),
               30.0f * static_cast<float>(sd));
    }
  }
}

// Shelves alternate sides every 17 units from 16 to 101, at heights cycling through 3.2, 3.8 and
// 4.4. The two crates at 48 and 98 come just ahead of the shelves at 50 and 101.
void shelves(RoomSite& site) {
  for (int k = 0; k < 6; ++k) {
    const float x = (k % 2 ? -5.4f : 5.4f);
    shelf(site, x, 3.2f + 0.6f * static_cast<float>(k % 3), 16 + 17 * static_cast<float>(k));
  }
  inLine(site, 0.4f, 48);
  inLine(site, -0.5f, 98);
}

void slalom(RoomSite& site) {
  for (int k = 0; k < 5; ++k) {
    const float dz = 16 + 20 * static_cast<float>(k);
    const float x = k % 2 ? -0.6f : 0.6f;
    inLine(site, x, dz, 1.1f + 0.1f * static_cast<float>(k % 2));
    // The glass stands on the side away from the crate and 6 units past it: a crate at x 0.6 gives
    // glass at -3.0.
    standing(site, -x * 5.0f, dz + 6, 0.5f);
  }
}

// Platforms alternate sides and motion at 20, 44, 68 and 92. The two plain targets at floor level
// fall in the gaps, at 34 and 82.
void platformYard(RoomSite& site) {
  for (int k = 0; k < 4; ++k) {
    const float dz = 20 + 24 * static_cast<float>(k);
    const glm::vec3 base = spot(site, k % 2 ? -3.4f : 3.4f, dz);
    pedestal(site.placer, base, 0.8f, site.palette.wall * 0.8f);
    platformTarget(site.placer, base + glm::vec3(0, 0.8f, 0), k % 2 == 1);
  }
  standing(site, 0.0f, 34, 0.0f);
  standing(site, 1.2f, 82, 0.0f);
}

void pendulums(RoomSite& site) {
  for (int k = 0; k < 4; ++k) {
    const float dz = 22 + 24 * static_cast<float>(k);
    // Takes a level z rather than a spot, so the pendulums do not change with the mirroring. Each
    // target stands 10 units ahead of its pendulum.
    pendulum(site.placer, site.z0 + dz, k % 2 == 1);
    standing(site, k % 2 ? -3.2f : 3.2f, dz - 10, 1.0f);
  }
}

void podField(RoomSite& site) {
  for (int k = 0; k < 4; ++k) {
    const float dz = 16 + 26 * static_cast<float>(k);
    // Pods climb by 0.5 each time, from 2.8 to 4.3 above the floor, while the glass stays low on
    // the other side.
    pod(site.placer, spot(site, k % 2 ? 2.4f : -2.4f, dz) + glm::vec3(0, 2.8f + 0.5f * k, 0));
    standing(site, k % 2 ? -3.0f : 3.0f, dz + 10, 0.8f);
  }
  inLine(site, 0.3f, 70);
}

void ropeHall(RoomSite& site) {
  // Ropes start just under the ceiling and end 1.1 above the camera: height 8 and camera 2.4 give
  // 7.8 - 2.4 - 1.1 = 4.3. A room height of 3.7 or less at that camera height would make the
  // length zero or negative.
  const float top = site.size.height - 0.2f;
  for (int k = 0; k < 3; ++k) {
    const float dz = 24 + 34 * static_cast<float>(k);
    site.placer.objects.push_back(
        ropeCrate(site.props, spot(site, k % 2 ? -1.6f : 1.6f, dz) + glm::vec3(0, top, 0),
                  top - site.size.cameraHeight - 1.1f, site.palette));
    standing(site, k % 2 ? 3.2f : -3.2f, dz + 12, 0.6f);
  }
  for (int k = 0; k < 2; ++k)
    site.placer.objects.push_back(
        lantern(site.props,
                spot(site, k ? 4.0f : -4.0f, 40 + 40 * static_cast<float>(k)) +
                    glm::vec3(0, site.size.height, 0),
                3.0f, site.palette));
  standing(site, 2.0f, 110, 1.0f);
}

void forceDepot(RoomSite& site) {
  for (int k = 0; k < 4; ++k) {
    const float dz = 18 + 24 * static_cast<float>(k);
    const glm::vec3 c = spot(site, k % 2 ? -4.6f : 4.6f, dz) + glm::vec3(0, 2.8f, 0);
    // The second position is a z in level coordinates, 4 units ahead of the canister, so it must
    // be taken from c, which already includes z0.
    site.placer.objects.push_back(canister(site.props, c, c.z - 4, k % 2 == 1, site.palette));
    standing(site, k % 2 ? 2.6f : -2.6f, dz + 8, 0.4f + 0.5f * static_cast<float>(k % 2));
  }
  site.placer.objects.push_back(
      glowBoxProp(site.props, spot(site, -6.0f, 60) + glm::vec3(0, 1.2f, 0), site.palette));
  site.placer.objects.push_back(valveWheel(site.props, spot(site, 6.0f, 84), site.palette));
  inLine(site, 0.4f, 110, 1.2f);
}

void rollTunnel(RoomSite& site) {
  // The crossing stands at 12, ahead of the first ring target at 30, so the roll is set off before
  // the glass is reached.
  Json roll = crossing("Roll", site.z0 + 12);
  Json t = component("TriggerActions");
  t["Use_sCR"] = true;
  t["speedCamRot"] = site.rollSpeed;
  add(roll, t);
  site.placer.objects.push_back(roll);
  // Glass set around the flight, as a roll shows it.
  for (int k = 0; k < 6; ++k) {
    // Six targets go once around the flight, from 30 to 330 degrees, each 13 units further on. At
    // camera height 2.4 the first is at x 3.1, y 3.2, and the heights stay between 0.8 and 4.0.
    // The x offset is added after spot, so this ring is not mirrored.
    const float a = glm::radians(60.0f * static_cast<float>(k) + 30.0f);
    const float dz = 30 + 13 * static_cast<float>(k);
    const glm::vec3 c =
        spot(site, 0, dz) +
        glm::vec3(std::cos(a) * 3.6f, site.size.cameraHeight + std::sin(a) * 1.6f, 0);
    site.placer.objects.push_back(box("Perch " + std::to_string(site.placer.glass + 1),
                                      c - glm::vec3(0, 0.15f, 0), {1.6f, 0.3f, 1.6f},
                                      color(site.palette.wall), true));
    glassTarget(site.placer, c, 15.0f * static_cast<float>(k));
  }
  inLine(site, 0.5f, 112, 1.1f);
}

// The early levels' extra glass: low targets near the line, easy shots.
void extraGlass(RoomSite& site) {
  // Spreads the targets evenly over z 10 to 110, each in the middle of its share: four land at
  // 22.5, 47.5, 72.5 and 97.5. With a count of 0 the loop never runs, so the division is not
  // reached.
  for (int k = 0; k < site.extraGlass; ++k) {
    const float dz =
        10 + 100.0f * (static_cast<float>(k) + 0.5f) / static_cast<float>(site.extraGlass);
    standing(site, k % 2 ? 1.4f : -1.4f, dz, 0.0f, 45);
  }
}

// The later levels' pods bobbing right across the flight line, between the rooms' own obstacles.
void linePods(RoomSite& site) {
  // Used in this order, so a single pod goes late in the room, at 86, and the second at 30. Counts
  // above two are capped by the table's size.
  constexpr std::array<float, 2> spots = {86, 30};
  for (int k = 0; k < site.linePods && k < static_cast<int>(spots.size()); ++k)
    pod(site.placer, spot(site, 0.2f, spots[static_cast<std::size_t>(k)]) +
                         glm::vec3(0, site.size.cameraHeight - 0.2f, 0));
}

}  // namespace

// The shell builders use local z, so the node itself must be moved to z0. A length of 120 divides
// evenly by the step of each shell (15, 12, 24 and 8); other lengths can leave a bare stretch at
// the end.
Json roomShell(const RoomSite& site, Shell shell) {
  Json r = object("Room " + std::to_string(site.index + 1));
  at(r, {0, 0, site.z0});
  Json solid = object("Shell");
  roomColliders(solid, site.size.halfWidth, site.size.height, site.size.length,
                shell != Shell::Open);
  child(r, solid);
  switch (shell) {
    case Shell::Hall:
      hall(r, site);
      break;
    case Shell::Tunnel:
      tunnel(r, site);
      break;
    case Shell::Open:
      open(r, site);
      break;
    case Shell::Ribs:
      ribs(r, site);
      break;
  }
  return r;
}

// Layouts reach as far as 112, so a much shorter room would have furniture beyond its end. A new
// RoomKind needs its own case here, or the room gets only the extras below.
void furnishRoom(RoomSite& site, RoomKind kind) {
  switch (kind) {
    case RoomKind::Gallery:
      gallery(site);
      break;
    case RoomKind::Colonnade:
      colonnade(site);
      break;
    case RoomKind::Shelves:
      shelves(site);
      break;
    case RoomKind::Slalom:
      slalom(site);
      break;
    case RoomKind::PlatformYard:
      platformYard(site);
      break;
    case RoomKind::Pendulums:
      pendulums(site);
      break;
    case RoomKind::PodField:
      podField(site);
      break;
    case RoomKind::RopeHall:
      ropeHall(site);
      break;
    case RoomKind::ForceDepot:
      forceDepot(site);
      break;
    case RoomKind::RollTunnel:
      rollTunnel(site);
      break;
  }
  // These run for every kind and come after its own layout. They do not look at what is already
  // placed, so a changed layout must be checked against their positions.
  extraGlass(site);
  linePods(site);
}

}  // namespace levelgen::tb
