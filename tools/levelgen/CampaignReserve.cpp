#include "CampaignReserve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "ReserveLevel.h"
#include "ReserveTemplates.h"
#include "names/Scenes.h"

namespace levelgen {

namespace {

constexpr float kEye = 2.4f;       // the flight path's height
constexpr float kStartClear = 30;  // nothing stands this close to the start
constexpr float kRoomMargin = 6;   // a move ends this far before its room does
constexpr float kRoomEntry = 12;   // a move pushed into the next room starts this far in
constexpr float kHazardCut = 40;   // reserve an obstacle contact costs
constexpr float kFullReserve = 100;
constexpr float kSlalomGap = 13;  // between a slalom's blocks: about half a second of flight

// One move of a course: what the player meets next. `side` is -1 or +1 (mirrors the move),
// `amount` its strength (a slalom's gates, a spinner's turn, a ring's reserve, a rest's length).
struct Move {
  enum Kind {
    Gate,      // one block across the path
    Twins,     // two blocks close behind each other, offset to both sides
    Spinner,   // a spinning bar across the path
    Slalom,    // `amount` blocks in quick succession, alternating sides
    Cache,     // a sealed capsule beside the path, a block guarding the path behind it
    Ring,      // a reserve ring with a block right in front of it
    FreeRing,  // a reserve ring in the open
    Crusher,   // a big block, then a spinning bar close behind
    Rest,      // `amount` units of empty tunnel
  } kind;
  float side = 1;
  float amount = 0;
};

struct Theme {
  ReserveLook look;
  std::string music;
};

// How the level flies: the base speed, the extra speed the curve adds at its peak and where, and
// how much reserve is left at the finish for a flight without contacts (less than one contact's
// cut makes every contact a near thing).
struct Pace {
  float speed;
  enum Shape { Even, Climb, Waves, Sprint } shape = Even;
  float extra = 0;
  float slack = 60;
  std::vector<float> rollsAt;  // course fractions of the barrel rolls
  float rollSpeed = 5;
  float recentreAt = 0.5f;  // course fraction of the recentring
};

struct Design {
  int number;  // "Level{number}"
  std::string next;
  std::string idea;
  Theme theme;
  Pace pace;
  float roomLength;
  int hits = 5;
  std::vector<Move> course;
};

// The distance a move takes up along the course.
float span(const Move& m) {
  switch (m.kind) {
    case Move::Gate:
      return 18;
    case Move::Twins:
      return 24;
    case Move::Spinner:
      return 22;
    case Move::Slalom:
      return kSlalomGap * m.amount + 8;
    case Move::Cache:
      return 30;
    case Move::Ring:
      return 20;
    case Move::FreeRing:
      return 14;
    case Move::Crusher:
      return 30;
    case Move::Rest:
      return m.amount;
  }
  return 0;
}

using P = RoomPiece;

// The pieces of a move starting at dz within its room.
void place(const Move& m, float dz, std::vector<RoomPiece>& room) {
  const float s = m.side;
  switch (m.kind) {
    case Move::Gate:
      room.push_back({P::Block, dz + 6, 0.3f * s, kEye, 1.3f});
      break;
    case Move::Twins:
      room.push_back({P::Block, dz + 5, 0.4f * s, kEye - 0.2f, 1.2f});
      room.push_back({P::Block, dz + 15, -0.4f * s, kEye + 0.2f, 1.2f});
      break;
    case Move::Spinner:
      room.push_back({P::Bar, dz + 8, 0, kEye, s * m.amount});
      break;
    case Move::Slalom:
      for (int k = 0; k < static_cast<int>(m.amount); ++k) {
        const float side = k % 2 ? -s : s;
        room.push_back(
            {P::Block, dz + 5 + kSlalomGap * static_cast<float>(k), 0.35f * side, kEye, 1.15f});
      }
      break;
    case Move::Cache:
      room.push_back({P::Capsule, dz + 4, 3.6f * s, s > 0 ? 4.2f : 1.5f});
      room.push_back({P::Block, dz + 22, -0.3f * s, kEye, 1.3f});
      break;
    case Move::Ring:
      room.push_back({P::Block, dz + 6, 0, kEye, 1.1f});
      room.push_back({P::Ring, dz + 10, 0, kEye, m.amount});
      break;
    case Move::FreeRing:
      room.push_back({P::Ring, dz + 7, 0, kEye, m.amount});
      break;
    case Move::Crusher:
      room.push_back({P::Block, dz + 6, 0.2f * s, kEye, 1.7f});
      room.push_back({P::Bar, dz + 20, 0, kEye, -s * 2.4f});
      break;
    case Move::Rest:
      break;
  }
}

// Lays the moves out one after the other; a move that would not fit in what is left of a room
// starts a little way into the next one.
std::vector<std::vector<RoomPiece>> layOut(const Design& d) {
  std::vector<std::vector<RoomPiece>> rooms(1);
  float cursor = kStartClear;
  for (const Move& m : d.course) {
    const float length = span(m);
    if (length > d.roomLength - kRoomEntry - kRoomMargin)
      throw std::invalid_argument("Level" + std::to_string(d.number) +
                                  ": a move is longer than a room");
    if (cursor + length > d.roomLength - kRoomMargin) {
      rooms.emplace_back();
      cursor = kRoomEntry;
    }
    place(m, cursor, rooms.back());
    cursor += length;
  }
  return rooms;
}

// The reserve at the finish for a flight without contacts (pick-ups taken where they stand,
// the reserve capped at full), and its lowest point on the way.
std::pair<float, float> reserveAtFinish(const std::vector<std::vector<RoomPiece>>& rooms,
                                        float roomLength, float convertation) {
  std::vector<std::pair<float, float>> refills;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    for (const RoomPiece& p : rooms[r]) {
      const float z = roomLength * static_cast<float>(r) + p.dz;
      if (p.kind == P::Capsule) refills.emplace_back(z, static_cast<float>(kCapsuleReserve));
      if (p.kind == P::Ring) refills.emplace_back(z, p.param);
    }
  }
  std::sort(refills.begin(), refills.end());
  float reserve = kFullReserve, lowest = kFullReserve, z = 0;
  for (const auto& [at, amount] : refills) {
    reserve -= (at - z) / convertation;
    lowest = std::min(lowest, reserve);
    reserve = std::min(kFullReserve, reserve + amount);
    z = at;
  }
  reserve -= (roomLength * static_cast<float>(rooms.size()) - z) / convertation;
  return {reserve, std::min(lowest, reserve)};
}

// The drain (units of flight per reserve point) that leaves the pace's slack at the finish.
float convertationFor(const Design& d, const std::vector<std::vector<RoomPiece>>& rooms) {
  float lo = 0.5f, hi = 20;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (lo + hi);
    (reserveAtFinish(rooms, d.roomLength, mid).first < d.pace.slack ? lo : hi) = mid;
  }
  const float c = std::round(hi * 100) / 100;
  const float lowest = reserveAtFinish(rooms, d.roomLength, c).second;
  if (lowest < kHazardCut * 0.25f)
    throw std::invalid_argument("Level" + std::to_string(d.number) +
                                ": the reserve runs too low between pick-ups (" +
                                std::to_string(lowest) + ")");
  return c;
}

// The extra speed over the course fraction for the pace's shape.
Json speedCurve(const Pace& p) {
  Json keys = Json::array();
  auto key = [&](float t, float v, float in, float out) { keys.push_back({t, v, in, out}); };
  const float e = p.extra;
  switch (p.shape) {
    case Pace::Even:
      key(0, 0, 0, 0);
      key(1, 0, 0, 0);
      break;
    case Pace::Climb:  // a steady rise to the peak
      key(0, 0, 0, e);
      key(1, e, e, 0);
      break;
    case Pace::Waves:  // three surges, each a little stronger
      key(0, 0, 0, 0);
      key(0.17f, 0.6f * e, 0, 0);
      key(0.33f, 0.1f * e, 0, 0);
      key(0.5f, 0.8f * e, 0, 0);
      key(0.67f, 0.2f * e, 0, 0);
      key(0.85f, e, 0, 0);
      key(1, 0.5f * e, 0, 0);
      break;
    case Pace::Sprint:  // slow to build, then a run for the line
      key(0, 0, 0, 0);
      key(0.6f, 0.3f * e, 0.6f * e, 0.6f * e);
      key(1, e, 2.4f * e, 0);
      break;
  }
  Json c = Json::object();
  c["keys"] = keys;
  return c;
}

Json build(const Design& d) {
  ReserveDesign r = reserveDesign(d.number, d.idea, d.next);
  r.look = d.theme.look;
  r.music = d.theme.music;
  r.roomLength = d.roomLength;
  r.rooms = layOut(d);
  const float length = courseLength(r);
  r.speed = d.pace.speed;
  r.constantSpeed = d.pace.shape == Pace::Even;
  if (!r.constantSpeed) r.speedCurve = speedCurve(d.pace);
  r.convertation = convertationFor(d, r.rooms);
  r.availableHits = d.hits;
  // The recentring sits just past a room's start (clear of the streaming gates) and moves the
  // course back by whole rooms.
  const int recentreRoom = std::max(2, static_cast<int>(d.pace.recentreAt * r.rooms.size()));
  r.recentreAt = d.roomLength * static_cast<float>(recentreRoom) + 20;
  r.recentreLength = d.roomLength * static_cast<float>(recentreRoom - 1);
  for (float f : d.pace.rollsAt) r.rollsAt.push_back(std::round(f * length));
  r.rollSpeed = d.pace.rollSpeed;
  return makeReserveLevel(r);
}

using M = Move;

// Verdigris works: a steady flight of gates, each followed by a sealed cache to tap open.
Design level10() {
  return {
      .number = 10,
      .next = std::string(names::scene::level(10)),
      .idea =
          "a steady flight through the green-lit verdigris works: every stretch is a gate to tap "
          "aside and a sealed cache beside the path to tap open; the rings are few.",
      .theme = {{{0.08f, 0.16f, 0.12f},
                 {0.14f, 0.26f, 0.2f},
                 {0.3f, 0.2f, 0.1f},
                 {0.35f, 1.0f, 0.55f},
                 {0.75f, 1.0f, 0.8f},
                 {0.02f, 0.06f, 0.04f},
                 100},
                "sounds/reserve_music.wav"},
      .pace = {0.34f, Pace::Even, 0, 80, {0.3f}, 5, 0.5f},
      .roomLength = 118,
      .course = {
          {M::Gate, 1},   {M::Cache, -1},         {M::Twins, 1},         {M::Rest, 0, 14},
          {M::Gate, -1},  {M::Cache, 1},          {M::Spinner, 1, 1.8f}, {M::Twins, -1},
          {M::Cache, -1}, {M::FreeRing, 1, 12},   {M::Gate, 1},          {M::Gate, -1},
          {M::Cache, 1},  {M::Spinner, -1, 2.0f}, {M::Gate, -1},         {M::Cache, -1},
          {M::Twins, -1}, {M::Rest, 0, 14},       {M::Ring, 1, 12},      {M::Gate, 1},
          {M::Cache, 1},  {M::Gate, 1},           {M::Gate, -1},         {M::Spinner, 1, 2.2f},
          {M::Gate, 1}}};
}

// The violet reactor: gauntlets of spinning bars turning against each other, quickening all the
// way; the refills wait behind the gauntlets.
Design level14() {
  return {
      .number = 14,
      .next = std::string(names::scene::level(14)),
      .idea =
          "the violet reactor quickens all the way: gauntlets of bars spinning against each other, "
          "the refill rings waiting behind them, two rolls.",
      .theme = {{{0.14f, 0.07f, 0.2f},
                 {0.24f, 0.12f, 0.34f},
                 {0.1f, 0.05f, 0.16f},
                 {0.85f, 0.35f, 1.0f},
                 {0.9f, 0.7f, 1.0f},
                 {0.05f, 0.02f, 0.08f},
                 90},
                "sounds/reserve_music_reactor.wav"},
      .pace = {0.32f, Pace::Climb, 0.14f, 80, {0.28f, 0.72f}, 5, 0.45f},
      .roomLength = 125,
      .course = {{M::Spinner, 1, 1.8f},  {M::Spinner, -1, 2.0f}, {M::FreeRing, 1, 14},
                 {M::Cache, 1},          {M::Spinner, 1, 2.2f},  {M::Gate, -1},
                 {M::Spinner, -1, 2.2f}, {M::Ring, 1, 14},       {M::Rest, 0, 10},
                 {M::Spinner, 1, 2.4f},  {M::Spinner, -1, 2.4f}, {M::Spinner, 1, 2.6f},
                 {M::FreeRing, 1, 14},   {M::Cache, -1},         {M::Gate, 1},
                 {M::Spinner, -1, 2.6f}, {M::Twins, 1},          {M::Ring, 1, 14},
                 {M::Spinner, 1, 2.8f},  {M::Spinner, -1, 2.8f}, {M::Cache, 1},
                 {M::Spinner, 1, 3.0f},  {M::Gate, -1},          {M::Spinner, -1, 3.0f},
                 {M::FreeRing, 1, 14},   {M::Spinner, 1, 3.2f},  {M::Spinner, -1, 3.2f}}};
}

// The crimson run: long slaloms of blocks, the speed surging in three waves.
Design level17() {
  return {.number = 17,
          .next = std::string(names::scene::level(17)),
          .idea =
              "a crimson run in three surges: long slaloms of blocks to clear one after another, a "
              "single cache per surge, and rings in the calm between.",
          .theme = {{{0.2f, 0.05f, 0.06f},
                     {0.32f, 0.08f, 0.1f},
                     {0.12f, 0.04f, 0.05f},
                     {1.0f, 0.25f, 0.3f},
                     {1.0f, 0.6f, 0.55f},
                     {0.07f, 0.01f, 0.02f},
                     85},
                    "sounds/reserve_music_fast.wav"},
          .pace = {0.36f, Pace::Waves, 0.14f, 86, {0.42f, 0.8f}, 6, 0.5f},
          .roomLength = 130,
          .course = {
              {M::Slalom, 1, 2},    {M::Cache, -1},     {M::Slalom, -1, 3},    {M::FreeRing, 1, 15},
              {M::Rest, 0, 12},     {M::Slalom, 1, 2},  {M::Gate, 1},          {M::Ring, 1, 15},
              {M::Slalom, -1, 3},   {M::Cache, 1},      {M::Slalom, 1, 2},     {M::FreeRing, 1, 15},
              {M::Rest, 0, 12},     {M::Slalom, -1, 3}, {M::Spinner, 1, 2.6f}, {M::Ring, 1, 15},
              {M::Slalom, 1, 3},    {M::Cache, -1},     {M::Slalom, -1, 3},    {M::Gate, -1},
              {M::FreeRing, 1, 15}, {M::Slalom, 1, 3}}};
}

// The solar core: the last level, everything at once, slow to build and then a sprint for the
// line through crushers with hardly a refill.
Design level18() {
  return {
      .number = 18,
      .next = std::string(names::scene::Menu),
      .idea =
          "the solar core, the last reserve flight: crushers, spinners and slaloms mixed, slow to "
          "build and then a sprint for the line with hardly a refill; three rolls.",
      .theme = {{{0.24f, 0.18f, 0.08f},
                 {0.36f, 0.28f, 0.12f},
                 {0.2f, 0.14f, 0.06f},
                 {1.0f, 0.85f, 0.35f},
                 {1.0f, 0.95f, 0.8f},
                 {0.09f, 0.06f, 0.02f},
                 80},
                "sounds/reserve_music_reactor.wav"},
      .pace = {0.34f, Pace::Sprint, 0.2f, 80, {0.25f, 0.55f, 0.85f}, 6, 0.55f},
      .roomLength = 128,
      .course = {{M::Crusher, 1},        {M::Cache, 1},
                 {M::Slalom, -1, 2},     {M::Spinner, 1, 2.4f},
                 {M::Ring, 1, 15},       {M::Crusher, -1},
                 {M::Gate, 1},           {M::Cache, -1},
                 {M::Spinner, -1, 2.6f}, {M::Slalom, 1, 3},
                 {M::FreeRing, 1, 15},   {M::Crusher, 1},
                 {M::Gate, -1},          {M::Spinner, 1, 2.8f},
                 {M::Cache, 1},          {M::Slalom, -1, 3},
                 {M::Crusher, -1},       {M::Ring, 1, 15},
                 {M::Gate, -1},          {M::Spinner, -1, 3.0f},
                 {M::Gate, 1},           {M::Cache, -1},
                 {M::Slalom, 1, 3},      {M::Crusher, -1},
                 {M::Spinner, 1, 3.2f},  {M::Gate, 1}}};
}

}  // namespace

std::vector<CampaignScene> makeCampaignReserveLevels() {
  std::vector<CampaignScene> out;
  for (const Design& d : {level10(), level14(), level17(), level18()})
    out.push_back({names::scene::level(d.number - 1), build(d)});
  return out;
}

}  // namespace levelgen
