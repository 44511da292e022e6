#pragma once
// The builder of the reserve levels: the camera flown by CameraAnimation with its reserve
// (SystemKilling), obstacle contact (Badly), the shooter and the tap relay; a tunnel of rooms
// streamed in ahead and destroyed behind, with hazards, sealed capsules and reserve rings; rolls,
// one recentring, the lesson triggers, the record marker and the finish line with its glide;
// the status display, the panels and the covers (ReserveHud). Each level gives its own look,
// pace and layout.

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct ReserveLook {
  glm::vec3 floor, wall, rib, glow, light, fog;
  float fogEnd = 110;
};

// What stands in a room, at distances from the room's start.
struct RoomPiece {
  enum Kind { Block, Bar, Capsule, Ring } kind;
  float dz;
  float x, y;
  float param = 1;  // a block's size, a bar's spin (degrees per frame), a ring's reserve
};

struct ReserveDesign {
  int catalogueIndex = 0;  // the level's records are "Level{i+1}D" and "Level{i+1}Stars"
  std::string title;       // shown in the HUD ("Level 3")
  std::string comment;
  std::string nextScene;  // the finish panel's "Next"
  std::string menuScene;  // the panels' "Menu"
  ReserveLook look;
  float roomLength = 120;
  std::vector<std::vector<RoomPiece>> rooms;
  float speed = 0.3f;  // world units per physics step
  bool constantSpeed = true;
  Json speedCurve;  // extra speed by course fraction (when not constant)
  float convertation = 4;
  int availableHits = 5;
  float recentreAt = 0, recentreLength = 0;
  std::vector<float> rollsAt;  // course distances of the barrel rolls
  float rollSpeed = 4;
  std::string music = "sounds/level_music.wav";
};

// A design's name and records for "Level{number}": its title, the comment that opens the scene
// (`idea` after a line naming the builder), the next scene and the menu.
ReserveDesign reserveDesign(int number, const std::string& idea, const std::string& nextScene);
// The course length of a design (its rooms end to end).
float courseLength(const ReserveDesign& design);
Json makeReserveLevel(const ReserveDesign& design);

}  // namespace levelgen
