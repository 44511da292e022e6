#pragma once
// The 2D drawing API the UI is built on. Coordinates are pixels of the drawn frame with the
// origin at the BOTTOM-LEFT (y up), as touches are. Quads are solid or textured, tinted,
// rotated about their pivot, optionally with rounded corners, and may be filled partly
// (horizontal, vertical, or radial 360 degrees clockwise from the top). Text comes from Font and
// a shared glyph atlas. Masks clip to screen rectangles (nested masks intersect). Everything
// between begin() and end() is batched in paint order: one draw samples up to
// kTexturesPerBatch textures of one kind (mipmapped or not, sides a power of two or not), so a
// draw call ends only where a further texture, another kind of texture or a mask change comes.
// (Drivers that compile shader variants per kind of bound texture, as Mesa's software one does,
// then see one kind per draw instead of a mix per slot.)

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlObjects.h"
#include "platform/render/GlTarget.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

namespace platform {

// An axis-aligned rectangle in pixels: x, y is its bottom-left corner.
struct PixelRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  PixelRect intersect(const PixelRect& o) const;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct Quad2D {
  glm::vec2 position{0.0f};  // where the pivot is, in pixels
  glm::vec2 size{0.0f};
  glm::vec2 pivot{0.5f};                     // 0..1 across the quad; rotation turns about it
  float rotation = 0.0f;                     // degrees, counter-clockwise
  glm::vec4 color{1.0f};                     // tint (straight alpha)
  const Texture* texture = nullptr;          // nullptr: solid colour
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top), u1, v1 (bottom)
  float cornerRadius = 0.0f;                 // pixels; soft edges of about one pixel
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  // Horizontal: from the right instead of the left; vertical: from the top instead of the
  // bottom; radial: counter-clockwise instead of clockwise.
  bool fillReversed = false;
  bool grayscale = false;  // the luminance of texture × tint in place of its colour
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;            // break lines at spaces to fit the box's width
  glm::vec4 shadowColor{0.0f};  // drawn first, offset, when its alpha > 0 (readability on busy 3D)
  glm::vec2 shadowOffset{1.5f, -1.5f};
};

class Painter2D {
 public:
  static constexpr int kTexturesPerBatch = 4;

  explicit Painter2D(GlTarget target);

  // How many textures one draw may sample (1..kTexturesPerBatch; 1 ends a draw at every change
  // of texture). The picture is the same either way.
  void setTexturesPerBatch(int count);

  // Starts a frame of 2D drawing over the whole framebuffer of `screen` pixels.
  void begin(glm::ivec2 screen);
  void end();

  void drawQuad(const Quad2D& quad);
  void drawRect(const PixelRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
  void drawImage(const PixelRect& rect, const Texture& texture,
                 const glm::vec4& tint = glm::vec4(1.0f));
  // One line at a pen position on the baseline.
  void drawText(const Font& font, std::string_view utf8, glm::vec2 baseline,
                const glm::vec4& color);
  // Text laid out in a box (lines, alignment, optional wrap and shadow).
  void drawText(const Font& font, std::string_view utf8, const PixelRect& box,
                const TextStyle& style);

  // Draws nothing, with `texture` (nullptr: none) bound as a batch of its kind binds it: a driver
  // that compiles a shader variant per kind of bound texture (Mesa's software one) does it now,
  // at scene load, rather than in the frame that first shows such a picture. Between begin() and
  // end(); counts no draw call.
  void warmUp(const Texture* texture);

  // Clips what follows to the rectangle, within the current mask.
  void pushMask(const PixelRect& rect);
  void popMask();

  const RenderStats& stats() const { return stats_; }
  void resetStats() { stats_.reset(); }
  GlyphAtlas& glyphs() { return atlas_; }

  // The triangles of a quad as pixel positions (for tests of fill geometry): each triangle's
  // three corners, already rotated and placed.
  static std::vector<glm::vec2> quadTriangles(const Quad2D& quad);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;  // position from the quad's centre (unrotated), half size
    glm::vec3 style;  // corner radius; textured (1) plus grey-scale (2); texture slot
  };

  static void quadVertices(const Quad2D& quad, float slot, std::vector<Vertex>& out);
  // The batch's slot of the texture (0 for none), ending the batch first when it is full.
  float useTexture(const Texture* texture);
  void applyMask();
  void flush();
  void drawLine(const Font& font, std::u32string_view line, glm::vec2 baseline,
                const glm::vec4& color);

  ShaderProgram program_;
  GlVertexArray array_;
  GlBuffer buffer_;
  std::unique_ptr<Texture> white_;
  GlyphAtlas atlas_;
  std::vector<Vertex> vertices_;
  std::array<const Texture*, kTexturesPerBatch> textures_{};  // of the pending batch
  int textureCount_ = 0;
  int texturesPerBatch_ = kTexturesPerBatch;
  std::vector<PixelRect> masks_;
  // Text scratch kept between frames.
  std::u32string text_;
  std::vector<Font::LineSpan> lines_;
  glm::ivec2 screen_{0};
  RenderStats stats_;
};

}  // namespace platform
