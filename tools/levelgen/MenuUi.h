#pragma once
// Builders for the menu's UI objects: rectangles, pictures, texts and buttons bound to component
// operations (the menu scene and its tile template use them).

#include <initializer_list>
#include <string>

#include "Json.h"

namespace levelgen::menu {

// A rectangle anchored at one point of its parent.
Json rect(const glm::vec2& anchor, const glm::vec2& pivot, const glm::vec2& position,
          const glm::vec2& size);
// A rectangle stretched over its parent.
Json stretch();
// A picture (a sprite path, or a plain colour when empty); it lets taps through unless `catches`.
Json image(const Json& color, const std::string& sprite = "", bool catches = false,
           float corner = 0);
Json text(const std::string& content, int size, const Json& color, const std::string& align,
          bool bold = true);
Json player(std::initializer_list<const char*> clips);

// One binding of a UI event to an operation of a component on the object with id `target`.
struct Call {
  std::string target, component, operation;
};
// An EventTrigger running `calls` on pointer down.
Json onPointerDown(std::initializer_list<Call> calls);
// A Button running `calls` on click.
Json onClick(std::initializer_list<Call> calls);

}  // namespace levelgen::menu
