#pragma once
// Measures UI text with the game's fonts (SDL2_ttf; works without a window). Sizes are in the
// units the font size is given in. A missing font file is reported once through the log callback
// and text is then estimated from its length, so layout never fails.

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontLibrary.h"

namespace platform {

class TextMeasure {
 public:
  using LogFn = std::function<void(const std::string&)>;

  TextMeasure(std::string contentDirectory, LogFn log = {});

  // Widest line and total height (lines × line height); wrapped at `wrapWidth` when > 0.
  // Empty text measures 0 × 0.
  glm::vec2 measure(std::string_view utf8, int fontSize, bool bold = false, float wrapWidth = 0.0f);

  // The font for drawing at a pixel size (nullptr when the font cannot be opened).
  std::shared_ptr<Font> font(int pixelSize, bool bold);

 private:
  FontLibrary fonts_;
  LogFn log_;
  bool reported_ = false;
  // Scratch of measure(), kept so measuring every frame allocates nothing.
  std::u32string text_;
  std::vector<Font::LineSpan> lines_;
};

}  // namespace platform
