#pragma once
// One texture holding the glyphs of every font and size drawn so far, packed in shelves, so a
// whole HUD's text draws in one batch. When it fills up it starts over (the painter re-adds
// what the current frame needs).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <utility>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace platform {

class GlyphAtlas {
 public:
  struct Entry {
    glm::vec4 uvRect{0.0f};  // u0, v0 (top), u1, v1 (bottom)
    glm::ivec2 size{0};      // pixels; the glyph's picture spans the font's whole line height
    int offsetX = 0;         // from the pen position to the picture's left edge
    bool visible = false;    // false for spaces and missing glyphs
  };

  explicit GlyphAtlas(int size = 1024);

  // The glyph's place in the atlas, rendering it on first use. `generation` changes when the
  // atlas was cleared, which invalidates entries fetched before.
  const Entry& entry(const Font& font, char32_t codepoint);
  const Texture& texture() const { return *texture_; }
  uint32_t generation() const { return generation_; }

 private:
  void clear();

  int size_;
  std::unique_ptr<Texture> texture_;
  std::map<std::pair<uint64_t, char32_t>, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
