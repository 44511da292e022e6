#pragma once
// The scene layers the game uses (0-31). Layer 2 is the engine's layer that ray casts and taps
// ignore.

#include <cstdint>

namespace names::layer {

inline constexpr int Default = 0;    // the rooms' walls, floors and fixed props
inline constexpr int IgnoreRay = 2;  // never hit by a ray cast or a tap
inline constexpr int Target = 8;     // glass targets
inline constexpr int Obstacle = 9;   // shootable obstacles, pendulums and pods
inline constexpr int Debris = 10;    // shards and broken pieces
inline constexpr int Prop = 11;      // tappable props

// A ray-cast mask holding one layer.
constexpr std::uint32_t bit(int layer) {
  return std::uint32_t{1} << layer;
}

}  // namespace names::layer
