/*
 * Opens a font through SDL_ttf, measures its glyphs and breaks text into lines. UTF-8 is first
 * decoded to code points; layoutLines() then yields index ranges into that decoded text, which
 * must outlive their use. Widths come from lineWidth(), which adds advances and kerning using the
 * metrics cached by glyph().
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <atomic>

namespace platform {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  // The byte count is an upper bound, as each code point pushed uses up at least one byte.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      // The lead byte gives the top bits and each following byte adds six: C3 A9 starts as 3 and
      // becomes 3 * 64 + 0x29 = 0xE9.
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The sum is the index of the character's last byte. One replacement stands for the whole
    // remaining tail.
    if (i + static_cast<size_t>(extra) >= text.size()) {  // cut off mid-character
      out.push_back(U'\uFFFD');
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips only the lead byte, so a good character right after it survives: C3 41 decodes to
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

namespace {
std::atomic<uint64_t> nextFontId{1};
}

Font::Font(const std::string& path, int pixelSize)
    : pixelSize_(std::max(pixelSize, 1)), id_(nextFontId++) {
  if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  font_ = TTF_OpenFont(path.c_str(), pixelSize_);
  if (!font_) {
    // The message is copied before TTF_Quit can disturb it. A constructor that throws runs no
    // destructor, so TTF_Init has to be balanced here.
    std::string error = TTF_GetError();
    TTF_Quit();
    throw FontError("cannot open font '" + path + "': " + error);
  }
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font_, 1);
  lineHeight_ = TTF_FontLineSkip(font_);
  ascent_ = TTF_FontAscent(font_);
  descent_ = TTF_FontDescent(font_);
}

Font::~Font() {
  // The font must be closed while SDL_ttf is still running, hence before TTF_Quit.
  TTF_CloseFont(font_);
  TTF_Quit();
}

const Font::Glyph& Font::glyph(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (TTF_GlyphIsProvided32(font_, codepoint) &&
      TTF_GlyphMetrics32(font_, codepoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) == 0) {
    g.present = true;
  }
  // Missing glyphs are cached too, so SDL_ttf is asked about each code point once.
  return glyphs_.emplace(codepoint, g).first->second;
}

void Font::dropRenderedGlyphs() const {
  // Setting the hinting (to the same mode) empties SDL_ttf's glyph cache.
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

int Font::kerning(char32_t previous, char32_t next) const {
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

float Font::lineWidth(std::u32string_view line) const {
  int width = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    const Glyph& g = glyph(c);
    // A missing glyph adds no width and leaves previous alone, so its neighbours are kerned as if
    // adjacent.
    if (!g.present) continue;
    if (previous) width += kerning(previous, c);
    width += g.advance;
    previous = c;
  }
  return static_cast<float>(width);
}

std::vector<std::u32string> Font::layoutLines(std::string_view utf8, float maxWidth) const {
  const std::u32string text = decodeUtf8(utf8);
  std::vector<LineSpan> spans;
  layoutLines(text, maxWidth, spans);
  std::vector<std::u32string> lines;
  lines.reserve(spans.size());
  for (const LineSpan& s : spans) lines.push_back(text.substr(s.begin, s.end - s.begin));
  return lines;
}

void Font::layoutLines(std::u32string_view text, float maxWidth, std::vector<LineSpan>& out) const {
  out.clear();
  size_t start = 0;
  // Using <= gives empty text one empty line, and a trailing newline an empty last line.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    if (maxWidth <= 0.0f) {
      out.push_back({start, end});
    } else {
      // Greedy word wrap. Words are split at single spaces, so a line of consecutive words is
      // the span from its first word to its last; the space at a break is dropped, and so is
      // the space after an empty line start (a leading or doubled space).
      LineSpan line{start, start};
      size_t i = start;
      while (i <= end) {
        size_t space = text.find(U' ', i);
        if (space == std::u32string_view::npos || space > end) space = end;
        const bool empty = line.begin == line.end;
        const LineSpan candidate{empty ? i : line.begin, space};
        // A first word is accepted unmeasured, so one wider than maxWidth overflows on its own
        // line instead of being split. If "aa bb cc" has room for two words, {0, 8} is too wide,
        // so {0, 5} is stored and {6, 8} starts the next line.
        if (!empty &&
            lineWidth(text.substr(candidate.begin, candidate.end - candidate.begin)) > maxWidth) {
          out.push_back(line);
          line = {i, space};
        } else {
          line = candidate;
        }
        i = space + 1;
      }
      out.push_back(line);
    }
    start = end + 1;
  }
}

glm::vec2 Font::measure(std::string_view utf8) const {
  const std::u32string text = decodeUtf8(utf8);
  std::vector<LineSpan> lines;
  // A width of 0 turns wrapping off, leaving only newlines to break lines. Empty text measures 0
  // wide and one line high.
  layoutLines(text, 0.0f, lines);
  float width = 0.0f;
  for (const LineSpan& l : lines) {
    width = std::max(width, lineWidth(std::u32string_view(text).substr(l.begin, l.end - l.begin)));
  }
  return {width, static_cast<float>(lineHeight_ * static_cast<int>(lines.size()))};
}

}  // namespace platform
