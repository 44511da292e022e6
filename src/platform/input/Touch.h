#pragma once
// One finger on the screen as the game sees it in a frame. Positions are pixels with the origin
// at the bottom-left of the screen.

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace platform {

enum class TouchPhase {
  Began,       // the finger landed this frame
  Moved,       // it moved since the last frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame (the touch is gone next frame)
  Canceled,    // the system took it away (focus lost, app paused); gone next frame
};

// "began", "moved", "stationary", "ended", "canceled".
const char* touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> parseTouchPhase(std::string_view name);

struct Touch {
  int fingerId = 0;               // small and stable while the finger is down; reused after
  glm::vec2 position{0.0f};       // pixels from the bottom-left
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame (zero when it began)
  TouchPhase phase = TouchPhase::Began;
  // The UI caught the finger where it landed (over a graphic that catches taps): it belongs to
  // the UI until it is lifted and is never a 3D tap or shot (see Input::freeTouches).
  bool caughtByUi = false;
};

}  // namespace platform
