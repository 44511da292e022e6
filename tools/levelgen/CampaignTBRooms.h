#pragma once
// The rooms the campaign's time-budget levels are assembled from. A shell (how a room looks and
// where its walls are) and a room kind (what fills it) are chosen per room; each is written once
// here and placed by the levels in CampaignTBLevels.cpp.

#include "CourseKit.h"
#include "CourseProps.h"
#include "Json.h"

namespace levelgen::tb {

// How a room is built around the flight.
enum class Shell {
  Hall,    // solid walls and ceiling, wall panels and a lamp line
  Tunnel,  // an octagonal tube with glowing rings
  Open,    // a floor under the sky, lone pillars and overhead gantries
  Ribs,    // dark, with lit frames around the flight every few units
};

// What fills a room.
enum class RoomKind {
  Gallery,       // rows of glass on pedestals, nothing in the way
  Colonnade,     // glass pairs between columns
  Shelves,       // high wall shelves with glass, a few crates low
  Slalom,        // crates left and right of the line, glass beside them
  PlatformYard,  // glass riding sliding and turning platforms
  Pendulums,     // a gauntlet of pendulums swinging across and along the flight
  PodField,      // bobbing pods at different heights among glass
  RopeHall,      // rope-hung crates and lanterns
  ForceDepot,    // canisters that fly off when tapped or passed, glow boxes
  RollTunnel,    // the camera rolls once; glass set around the flight
};

struct RoomSize {
  float length = 120, halfWidth = 7, height = 8, cameraHeight = 2.4f;
};

// Where a room is being built: its number, its start, its colours and the level's counters.
struct RoomSite {
  Placer& placer;
  Props& props;
  const Palette& palette;
  RoomSize size;
  int index = 0;
  float z0 = 0;
  int extraGlass = 0;  // small glass targets added beside the line (the early levels' generosity)
  float rollSpeed = 4;
  int linePods = 0;  // pods bobbing across the flight line: shoot them aside in time
};

// The room's shell (a child of its module), at z0.
Json roomShell(const RoomSite& site, Shell shell);
// Fills the room: the objects go to site.placer.objects (in level coordinates).
void furnishRoom(RoomSite& site, RoomKind kind);

}  // namespace levelgen::tb
