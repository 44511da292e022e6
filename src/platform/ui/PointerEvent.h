#pragma once
// Pointer events of the UI: a finger (or the mouse) pressing, lifting, clicking, entering and
// leaving a UI object.

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace platform {

class SceneObject;

enum class PointerEventType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };

// "pointerDown", "pointerUp", "pointerClick", "pointerEnter", "pointerExit".
const char* pointerEventName(PointerEventType type);
std::optional<PointerEventType> parsePointerEvent(std::string_view name);

struct PointerEvent {
  PointerEventType type = PointerEventType::PointerDown;
  int pointerId = 0;              // the touch's finger id
  glm::vec2 position{0.0f};       // screen pixels from the bottom-left
  glm::vec2 delta{0.0f};          // movement since the last frame
  glm::vec2 pressPosition{0.0f};  // where the finger landed
  SceneObject* hit = nullptr;     // the object of the catching graphic under the finger (or null)
};

}  // namespace platform
