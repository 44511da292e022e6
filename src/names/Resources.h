#pragma once
// Resource paths of templates (content/templates/PATH.json): the ones the game's code
// instantiates by path, and the ones the level builder writes and places.

#include <string_view>

namespace names::resource {

// Instantiated by the game's code.
inline constexpr std::string_view RateAppPanel = "Prefabs/rate app panel";
inline constexpr std::string_view LevelTile = "Prefabs/Level tile";  // the menu's level tile

// Written by the level builder and placed in its levels.
inline constexpr std::string_view Blast = "Effects/Blast";  // the shooter's pooled blast
inline constexpr std::string_view GlassBlast = "Effects/Glass blast";
inline constexpr std::string_view Crate = "Obstacles/Crate";
inline constexpr std::string_view Pendulum = "Obstacles/Pendulum";
inline constexpr std::string_view PendulumZ = "Obstacles/Pendulum Z";
inline constexpr std::string_view Pod = "Obstacles/Pod";
inline constexpr std::string_view BreakableBox = "Props/Breakable box";
inline constexpr std::string_view BurstBox = "Props/Burst box";
inline constexpr std::string_view Slab = "Props/Slab";
inline constexpr std::string_view Cube = "Props/Cube";
inline constexpr std::string_view PowerCell = "Props/Power cell";
// Followed by a number: a glass target variant (from 1) and a shard set (by its seed).
inline constexpr std::string_view GlassPyramidPrefix = "Targets/Glass pyramid ";
inline constexpr std::string_view ShardSetPrefix = "Shards/Pyramid ";

// The reserve levels' hazards and pick-ups.
inline constexpr std::string_view SpikeBlock = "Hazards/Spike block";
inline constexpr std::string_view SpikeBar = "Hazards/Spike bar";
inline constexpr std::string_view ReserveCapsule = "Pickups/Reserve capsule";
inline constexpr std::string_view ReserveRing = "Pickups/Reserve ring";

}  // namespace names::resource
