#pragma once
// The rooms of the two room menus: short time-budget levels of their own ("Room1".."Room3" in
// the normal mode, "Room1X".."Room3X" in the X mode, which plays the echo sound bank and flies
// faster). Each is a hangar of two or three halls with glass targets, crates, pendulums and pods;
// finishing one stores its rate record, which opens the next room in its menu.

#include "Json.h"

namespace levelgen {

Json makeRoomLevel(int room, bool xMode);

}  // namespace levelgen
