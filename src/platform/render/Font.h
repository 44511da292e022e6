#pragma once
// A TrueType font at one pixel size (SDL2_ttf). Measuring works without a window, so layout and
// its tests run headless; the glyph atlas turns its glyphs into textures for the 2D painter.
// Text is UTF-8; '\n' starts a new line.

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string decodeUtf8(std::string_view text);
// The same into a string the caller keeps, so decoding every frame reuses its memory.
void decodeUtf8(std::string_view text, std::u32string& out);

class Font {
 public:
  struct Glyph {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int advance = 0;
    bool present = false;
  };

  Font(const std::string& path, int pixelSize);  // throws FontError naming the file
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }  // distance between baselines
  int ascent() const { return ascent_; }          // baseline to the top of the line
  int descent() const { return descent_; }        // baseline to the bottom (negative)
  uint64_t id() const { return id_; }             // unique per font, for caches

  const Glyph& glyph(char32_t codepoint) const;
  int kerning(char32_t previous, char32_t next) const;
  // Width of one line in pixels (advances and kerning, as drawn).
  float lineWidth(std::u32string_view line) const;
  float lineWidth(std::string_view utf8) const { return lineWidth(decodeUtf8(utf8)); }
  // Size of a block of text: widest line, and line count times the line height.
  glm::vec2 measure(std::string_view utf8) const;
  // Splits into lines at '\n' and, when maxWidth > 0, at spaces so no line is wider than
  // maxWidth (a single word wider than that stays whole).
  std::vector<std::u32string> layoutLines(std::string_view utf8, float maxWidth) const;
  // The same lines as spans [begin, end) of the decoded text, into a list the caller keeps (text
  // drawn or measured every frame allocates nothing once the list has grown).
  struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
  };
  void layoutLines(std::u32string_view text, float maxWidth, std::vector<LineSpan>& out) const;

  TTF_Font* handle() const { return font_; }
  // Lets SDL_ttf drop the glyph pictures it keeps (the glyph atlas holds its own copy).
  void dropRenderedGlyphs() const;

 private:
  TTF_Font* font_ = nullptr;
  int pixelSize_;
  int lineHeight_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  uint64_t id_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform
