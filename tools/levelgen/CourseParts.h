#pragma once
// Course pieces the levels share: streaming seams, the recentring trigger and lesson triggers,
// all trigger volumes across the flight on the layer that shots and taps ignore.

#include <string>

#include "Json.h"

namespace levelgen {

// A seam at z: when the camera passes, it destroys the module it belongs to and switches on the
// module `nextId`.
Json seam(const std::string& name, float z, const std::string& nextId);
// The last seam: destroys the room `roomId` (its module) and switches nothing on.
Json lastSeam(const std::string& name, float z, const std::string& roomId);
// At z, moves "Parent of Camera", "Modules" and "Pyramides" back by `distance`.
Json recentre(float z, int distance);
// Puts the streaming seams into the modules under `root` (one module per room, room k starting at
// firstZ + k * roomLength): the seam `depth` units into room k, a child of module k - 1,
// destroys module k - 1 and switches module k + 1 on; the last only destroys its module.
// Module k has the id prefix + (k + 1).
void addSeams(Json& root, const std::string& idPrefix, float firstZ, float roomLength, float depth);
// A trigger volume across the flight at z (width and height of the rooms), layer 2.
Json crossing(const std::string& name, float z, float depth = 1);

}  // namespace levelgen
