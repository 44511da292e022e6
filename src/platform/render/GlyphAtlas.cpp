/*
 * Finds a glyph's place by font id and code point; on a miss it renders the glyph with SDL_ttf,
 * copies it to the shelf cursor in the one texture and stores its uv rectangle. Shelves fill left
 * to right, then downwards, and a texture with no room left empties the whole table.
 */
#include "platform/render/GlyphAtlas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

GlyphAtlas::GlyphAtlas(int size)
    : size_(size),
      texture_(std::make_unique<Texture>(size, size, Texture::Options{false, false})) {}

void GlyphAtlas::clear() {
  entries_.clear();
  // The texture's pixels stay as they are; rewinding the cursor lets new glyphs overwrite them.
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

const GlyphAtlas::Entry& GlyphAtlas::entry(const Font& font, char32_t codepoint) {
  const auto key = std::make_pair(font.id(), codepoint);
  auto it = entries_.find(key);
  if (it != entries_.end()) return it->second;

  // An entry is stored even when it stays invisible, so a space or a failed render is not
  // attempted again.
  Entry e;
  const Font::Glyph& g = font.glyph(codepoint);
  SDL_Surface* rendered = nullptr;
  if (g.present && codepoint != U' ' && g.maxX > g.minX) {
    rendered = TTF_RenderGlyph32_Blended(font.handle(), codepoint, SDL_Color{255, 255, 255, 255});
    font.dropRenderedGlyphs();  // its copy is in the atlas from now on
  }
  if (rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba) {
      const int w = rgba->w, h = rgba->h;
      // The margin makes sure the glyph fits at the cursor's start, which the restart below relies
      // on.
      if (w + 2 <= size_ && h + 2 <= size_) {
        // At size 1024, a 30 pixel glyph at x 1000 would need 1031, so it opens a new shelf.
        if (shelfX_ + w + 1 > size_) {
          shelfY_ += shelfHeight_ + 1;
          shelfX_ = 0;
          shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > size_) {
          clear();  // full: start over
        }
        // Rows are copied one by one because the surface's pitch may be wider than w * 4.
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
          std::memcpy(&pixels[static_cast<size_t>(y * w * 4)],
                      static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                      static_cast<size_t>(w * 4));
        }
        texture_->update(shelfX_, shelfY_, w, h, pixels.data());
        const float s = static_cast<float>(size_);
        e.uvRect = {static_cast<float>(shelfX_) / s, static_cast<float>(shelfY_) / s,
                    static_cast<float>(shelfX_ + w) / s, static_cast<float>(shelfY_ + h) / s};
        e.size = {w, h};
        // SDL_ttf shifts glyphs that reach left of the pen so they start at the picture's edge.
        e.offsetX = std::min(0, g.minX);
        e.visible = true;
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
      }
      SDL_FreeSurface(rgba);
    }
  }
  return entries_.emplace(key, e).first->second;
}

}  // namespace platform
