#pragma once
// Builders for the menu's UI objects on top of the levels' canvas parts (HudParts): rectangles,
// pictures that may catch taps, texts, players, and bindings of pointer events and clicks to
// component operations (the menu scene, its tile template and the reserve HUD use them).

#include <initializer_list>
#include <string>

#include "HudParts.h"
#include "Json.h"

namespace levelgen::menu {

using levelgen::player;
using levelgen::rect;
using levelgen::text;

// A rectangle stretched over its parent.
inline Json stretch() {
  return fullScreen();
}
// A picture (a sprite path, or a plain colour when empty); it lets taps through unless `catches`.
Json image(const Json& color, const std::string& sprite = "", bool catches = false,
           float corner = 0);

// One binding of a UI event to an operation of a component on the object with id `target`.
struct Call {
  std::string target, component, operation;
};
// An EventTrigger running `calls` on pointer down.
Json onPointerDown(std::initializer_list<Call> calls);
// A Button running `calls` on click.
Json onClick(std::initializer_list<Call> calls);

}  // namespace levelgen::menu
