#pragma once
// The room menus "Rooms" and "RoomsX": a row of rooms drawn in the 3D scene (each opens when the
// room before it has been passed), the camera dragged along them, the distance over both modes,
// the rate-us reminder, the sound switch, the change to the other mode, the way back to the
// menu, exit and the social links.

#include "Json.h"

namespace levelgen {

inline constexpr int kRoomsPerMode = 3;

Json makeRoomMenu(bool xMode);

}  // namespace levelgen
