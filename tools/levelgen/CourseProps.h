#pragma once
// Interactive props the time-budget levels place: rope-hung crates, lanterns on cords, canisters
// that fly off with a burst and a flare, shrinking glow boxes; with the small component builders
// they share. Numbered per level through `Props`, so every id stays unique.

#include <string>

#include "Json.h"

namespace levelgen {

// A hall's colours: floor, walls, lamps and glowing strips.
struct Palette {
  glm::vec3 floor, wall, light, strip;
};

struct Props {
  int ropes = 0, lanterns = 0, canisters = 0, glows = 0, signs = 0, valves = 0;
};

Json rigidbody(bool kinematic, bool gravity = true, float drag = 0.1f);
Json audio(const std::string& clip = "", bool loop = false);
// Thrown props are removed once they lag 15 units behind the camera.
Json lagBehind();
// A crate hung `drop` below `top` on a rope of hinged links, swinging into the flight.
Json ropeCrate(Props& n, const glm::vec3& top, float drop, const Palette& p);
// A lantern on a cord from `top`: a tap swings it away.
Json lantern(Props& n, const glm::vec3& top, float length, const Palette& p);
// A spinning canister: a tap (or, with `flyOnPass`, the camera passing z `mark`) sends it off.
// With `lesson` ≥ 0, tapping it starts that lesson.
Json canister(Props& n, const glm::vec3& position, float mark, bool flyOnPass, const Palette& p,
              int lesson = -1);
// A glowing box: a tap throws it, and it shrinks while its glow dies down.
Json glowBoxProp(Props& n, const glm::vec3& position, const Palette& p);
// A valve wheel on a pipe standing at `base`, spun up when its hall switches on; its hiss follows
// the spin, and a tap spins it once more.
Json valveWheel(Props& n, const glm::vec3& base, const Palette& p);

}  // namespace levelgen
