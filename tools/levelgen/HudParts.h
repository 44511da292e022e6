#pragma once
// Building blocks of the levels' canvases: rectangles, images, texts, animation players, and the
// buttons bound to a component's operation.

#include <initializer_list>
#include <string>

#include "Json.h"

namespace levelgen {

Json rect(const glm::vec2& anchor, const glm::vec2& pivot, const glm::vec2& position,
          const glm::vec2& size);
Json fullScreen();
// An image that lets taps through (a button's image catches them).
Json image(const Json& color, const std::string& sprite = "", float corner = 0);
Json text(const std::string& content, int size, const Json& color, const std::string& align,
          bool bold = true);
Json player(std::initializer_list<const char*> clips);

// A level's canvas "UI" (id "ui", 1280x720 reference) playing the level's music loop.
Json levelCanvas(const std::string& music);

// A rounded button with a label, centred at `position` of its parent; a click calls
// `operation` of `component` on the object `target` (an id). It darkens while pressed.
Json button(const std::string& name, const std::string& label, const glm::vec2& position,
            const glm::vec2& size, const Json& color, const std::string& target,
            const std::string& component, const std::string& operation);

}  // namespace levelgen
