/*
 * Measures text by laying it out with a font from the library, or estimates it when no font opens.
 * measure() gets its font through font(), which turns a FontError into a null pointer and logs
 * only the first one.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>

namespace platform {

TextMeasure::TextMeasure(std::string contentDirectory, LogFn log)
    : fonts_(std::move(contentDirectory)), log_(std::move(log)) {}

std::shared_ptr<Font> TextMeasure::font(int pixelSize, bool bold) {
  try {
    // Sizes below 1 are raised to 1 before the library is asked.
    return fonts_.font(std::max(1, pixelSize), bold);
  } catch (const FontError& e) {
    if (!reported_ && log_) log_(std::string("UI text: ") + e.what());
    // Set even without a log callback, and shared by all sizes and weights: a later failure of
    // another font stays silent.
    reported_ = true;
    return nullptr;
  }
}

glm::vec2 TextMeasure::measure(std::string_view utf8, int fontSize, bool bold, float wrapWidth) {
  if (utf8.empty() || fontSize <= 0) return glm::vec2(0.0f);
  const std::shared_ptr<Font> f = font(fontSize, bold);
  if (!f) {
    // No font: about half an em per character, one line per '\n'.
    const float lines = 1.0f + static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n'));
    // Characters are counted after decoding, not as bytes: "abcd" at size 20 gives 0.55 x 20 x 4 =
    // 44 wide and 20 high. wrapWidth plays no part in the estimate.
    return {0.55f * static_cast<float>(fontSize) * static_cast<float>(decodeUtf8(utf8).size()),
            lines * static_cast<float>(fontSize)};
  }
  decodeUtf8(utf8, text_);
  f->layoutLines(text_, wrapWidth, lines_);
  float width = 0.0f;
  for (const Font::LineSpan& l : lines_) {
    // The spans index into text_, so it must stay unchanged until this loop ends; the view avoids
    // copying each line.
    width =
        std::max(width, f->lineWidth(std::u32string_view(text_).substr(l.begin, l.end - l.begin)));
  }
  return {width, static_cast<float>(f->lineHeight()) * static_cast<float>(lines_.size())};
}

}  // namespace platform
