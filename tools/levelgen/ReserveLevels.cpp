/*
 * Holds the layout and pace of the two reserve levels as plain data. Each function gets a named
 * design from reserveDesign, fills in colours, rooms and speeds, and passes it to
 * makeReserveLevel. A piece's distance counts from the start of its own room, while rollsAt and
 * recentreAt count from the start of the course. Pieces are listed in flying order, which the
 * search for the first capsule and ring relies on.
 */
#include "ReserveLevels.h"

#include <string>

#include "ReserveLevel.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

using P = RoomPiece;

}  // namespace

Json makeLevel3() {
  ReserveDesign d = reserveDesign(
      3,
      "a reserve flight through six ember-lit rooms at an even pace. The reserve drains as you "
      "fly; tap the red hazards out of your way, tap the green capsules open and fly through the "
      "rings to refill it, and reach the finish gate.",
      std::string(names::scene::Level4));
  // The order follows ReserveLook: floor, wall, rib, glow, light, fog, then fogEnd.
  d.look = {{0.22f, 0.12f, 0.08f},
            {0.34f, 0.18f, 0.1f},
            {0.18f, 0.1f, 0.07f},
            {1.0f, 0.55f, 0.2f},
            {1.0f, 0.75f, 0.5f},
            {0.06f, 0.03f, 0.02f},
            110};
  d.roomLength = 120;
  // Each piece gives kind, dz, x, y and param; capsules leave param at its default. The camera
  // flies at x = 0, y = 2.4, so rings there are met head-on, while capsules sit well to the side.
  d.rooms = {
      {{P::Block, 45, 0, 2.4f, 1.3f},
       {P::Capsule, 70, -3.5f, 1.5f},
       {P::Block, 100, 0.4f, 2.2f, 1.2f}},
      {{P::Ring, 25, 0, 2.4f, 10},
       {P::Block, 55, -0.4f, 2.6f, 1.2f},
       {P::Bar, 85, 0, 2.4f, 1.4f},
       {P::Capsule, 105, 3.5f, 4.5f}},
      {{P::Block, 40, 0.3f, 2.1f, 1.3f},
       {P::Capsule, 60, -3.8f, 1.2f},
       {P::Ring, 80, 0, 2.4f, 10},
       {P::Block, 108, -0.3f, 2.7f, 1.4f}},
      {{P::Bar, 50, 0, 2.4f, -1.8f}, {P::Capsule, 75, 3.6f, 2.0f}, {P::Block, 95, 0, 2.4f, 1.5f}},
      {{P::Ring, 20, 0, 2.4f, 10},
       {P::Block, 45, -0.4f, 2.2f, 1.2f},
       {P::Block, 58, 0.4f, 2.7f, 1.2f},
       {P::Capsule, 80, -3.6f, 4.2f},
       {P::Bar, 105, 0, 2.4f, 2.0f}},
      {{P::Block, 30, 0, 2.4f, 1.4f},
       {P::Block, 51, 0, 2.4f, 1.1f},  // guards the ring behind it
       {P::Ring, 55, 0, 2.4f, 10},
       {P::Ring, 68, 0, 2.4f, 10},  // a last refill for a flight that took its knocks
       {P::Bar, 80, 0, 2.4f, -2.2f},
       {P::Block, 100, 0.3f, 2.5f, 1.3f}},
  };
  // At 0.3 units per physics step, the 720 units to the finish line take 2400 steps.
  d.speed = 0.30f;
  d.constantSpeed = true;
  d.convertation = 5.2f;
  d.availableHits = 5;
  // Falls 20 units into the fourth room, well before its first bar at 50.
  d.recentreAt = 380;
  d.recentreLength = 300;
  d.rollsAt = {250};
  d.rollSpeed = 4;
  d.music = "sounds/reserve_music.wav";
  return makeReserveLevel(d);
}

Json makeLevel4() {
  ReserveDesign d =
      reserveDesign(4,
                    "a reserve flight through seven cold, misty rooms that quickens "
                    "towards the end, with more hazards, spinning bars and two rolls.",
                    std::string(names::scene::Level5));
  d.look = {{0.1f, 0.16f, 0.24f},
            {0.16f, 0.24f, 0.36f},
            {0.1f, 0.12f, 0.22f},
            {0.4f, 0.85f, 1.0f},
            {0.7f, 0.85f, 1.0f},
            {0.03f, 0.05f, 0.09f},
            95};
  d.roomLength = 115;
  // Seven rooms of 115 make a course of 805 units.
  d.rooms = {
      {{P::Block, 40, 0, 2.4f, 1.2f},
       {P::Capsule, 62, 3.5f, 2.0f},
       {P::Block, 75, -0.3f, 2.3f, 1.2f},
       {P::Bar, 90, 0, 2.4f, 1.5f}},
      {{P::Ring, 20, 0, 2.4f, 12},
       {P::Block, 45, 0.3f, 2.2f, 1.3f},
       {P::Block, 70, -0.3f, 2.7f, 1.3f},
       {P::Capsule, 95, -3.6f, 4.0f}},
      {{P::Bar, 25, 0, 2.4f, -1.8f},
       {P::Capsule, 50, 3.6f, 1.4f},
       {P::Block, 72, 0, 2.4f, 1.1f},  // guards the ring behind it
       {P::Ring, 76, 0, 2.4f, 12},
       {P::Block, 100, 0, 2.4f, 1.5f}},
      {{P::Block, 30, 0.3f, 2.5f, 1.3f},
       {P::Bar, 55, 0, 2.4f, 2.2f},
       {P::Capsule, 82, -3.5f, 1.6f},
       {P::Block, 105, -0.2f, 2.2f, 1.4f}},
      {{P::Ring, 20, 0, 2.4f, 12},
       {P::Bar, 45, 0, 2.4f, -2.4f},
       {P::Block, 70, 0, 2.4f, 1.5f},
       {P::Capsule, 92, 3.6f, 4.2f}},
      {{P::Block, 25, -0.3f, 2.3f, 1.2f},
       {P::Block, 36, 0.4f, 2.6f, 1.2f},
       {P::Bar, 80, 0, 2.4f, 2.6f},
       {P::Ring, 105, 0, 2.4f, 12}},
      {{P::Capsule, 20, -3.6f, 2.0f},
       {P::Block, 50, 0, 2.4f, 1.6f},
       {P::Bar, 80, 0, 2.4f, -2.8f},
       {P::Block, 100, 0.2f, 2.5f, 1.3f}},
  };
  d.speed = 0.26f;
  d.constantSpeed = false;
  // The keys lie on a straight line of slope 0.16. Added to the base speed of 0.26, it gives 0.34
  // halfway and 0.42 at the finish. Changing a value means changing the slopes beside it, or the
  // rise is no longer even.
  d.speedCurve = curve({{0, 0, 0, 0.16f}, {0.5f, 0.08f, 0.16f, 0.16f}, {1, 0.16f, 0.16f, 0}});
  d.convertation = 8.0f;
  d.availableHits = 5;
  d.recentreAt = 420;
  d.recentreLength = 350;
  // The second roll comes 65 units into the sixth room, in the long gap between the block at 36
  // and the bar at 80.
  d.rollsAt = {300, 640};
  d.rollSpeed = 5;
  d.music = "sounds/reserve_music_fast.wav";
  return makeReserveLevel(d);
}

}  // namespace levelgen
