#pragma once
// The full-screen panels the local services draw over the game (the house interstitial, the
// leaderboard screen): a dimmed backdrop that catches every tap, a card with a title and text,
// and a close control. Built from engine UI objects on a canvas above everything else; the
// object survives scene changes until it is closed.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Math.h"

namespace platform {

class Engine;
class SceneObject;

struct OverlayLayout {
  std::string name = "Overlay";  // the root object's name
  std::string title;
  std::string body;  // lines separated by '\n'
  std::string closeLabel = "\u00d7";
  Color backdrop{0.02f, 0.04f, 0.08f, 0.88f};
  Color card{0.13f, 0.19f, 0.30f, 1.0f};
  Color accent{0.36f, 0.78f, 0.95f, 1.0f};
  int titleSize = 80;
  int bodySize = 44;
  // The card's anchors on the screen (fractions of the canvas).
  glm::vec2 cardMin{0.08f, 0.28f};
  glm::vec2 cardMax{0.92f, 0.72f};
};

class ServiceOverlay {
 public:
  static constexpr int kSortingOrder = 1000;

  // Builds the overlay; `onClose` runs when its close control is tapped.
  static SceneObject& build(Engine& engine, const OverlayLayout& setup,
                            std::function<void()> onClose);
};

}  // namespace platform
