#pragma once
// Builders for the screens around the levels (splash, room menus, carousel): a canvas, UI
// rectangles, pictures, texts and buttons bound to component operations, a plain camera, 3D
// sprites, and the clips and pictures those screens animate and show.

#include <string>
#include <vector>

#include "Clips.h"
#include "HudParts.h"
#include "Json.h"
#include "Sprites.h"

namespace levelgen {

// One call of a button's or a trigger's event: an operation of a component on the object `id`.
struct Call {
  std::string target, component, operation;
  Json arg = nullptr;
};

// A canvas over a 1920 × 1080 reference that follows the screen's shorter side.
Json screenCanvas(const std::string& name, const std::string& id = "");
// A rectangle anchored at `anchor` (0..1 of the parent), placed by its centre.
Json uiRect(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);
// A picture; `catches`: it takes the taps under it.
Json uiImage(const Json& color, const std::string& sprite = "", bool catches = false,
             float corner = 0);
// A bold centred text.
Json uiText(const std::string& content, int size, const Json& color);
Json calls(const std::vector<Call>& list);
// A rounded button with a label that runs `onClick`.
Json uiButton(const std::string& name, const std::string& id, const std::string& label,
              const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
              const std::vector<Call>& onClick, const Json& color);
// An audio source that plays `clip` only when asked.
Json quietSource(const std::string& clip = "", float volume = 1);
// A camera at `position` looking along +z, with a plain background.
Json plainCamera(const std::string& name, const glm::vec3& position, const Json& background);
// A picture on a quad in the 3D scene.
Json sprite3d(const std::string& picture, const glm::vec2& size, const Json& color);

// The clips and pictures of these screens.
std::vector<ClipFile> makeScreenClips();
std::vector<SpriteFile> makeScreenSprites();

}  // namespace levelgen
