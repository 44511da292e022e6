#pragma once
// The time-budget level "Level1": nine rooms along +z, the camera rig with the run controller
// and the shooter, glass targets (some on sliding and turning platforms), obstacles, pendulums,
// pods, breakable boxes, slabs, cubes, a power cell, the sound bank and the HUD.

#include "Json.h"

namespace levelgen {

Json makeLevel1();

}  // namespace levelgen
