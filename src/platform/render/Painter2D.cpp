/*
 * Quads, images and glyphs are turned into triangles on the CPU and gathered in one vertex list,
 * which flush() sends as a single draw. Colour, corner radius and texture slot travel with each
 * vertex, so different quads can share a batch; a change of mask or a texture that does not fit
 * ends it. Calls belong between begin() and end(), and later ones paint over earlier ones, as
 * there is no depth test. A texture is held by plain pointer and must live until its batch is
 * flushed.
 */
#include "platform/render/Painter2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/SceneShaders.h"

namespace platform {

// Rectangles that do not meet give a size of zero, not a negative one: 0..10 and 20..30 give x =
// 20 and width 0.
PixelRect PixelRect::intersect(const PixelRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

// The filled part of a w x h rectangle (local coordinates, origin bottom-left) as triangles, in
// a fixed list (drawn every frame for every quad and glyph, so it allocates nothing).
struct FillTriangles {
  // A radial fill walks at most six border points: five triangles.
  std::array<glm::vec2, 15> points;
  size_t count = 0;

  void add(glm::vec2 p) { points[count++] = p; }
  void rect(float x0, float y0, float x1, float y1) {
    for (glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y0),
                        glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
      add(p);
    }
  }
};

// Works before pivot and rotation are applied. An amount of zero or less gives no triangles for a
// fill method other than None, which ignores the amount.
FillTriangles fillTriangles(const Quad2D& q) {
  const float w = q.size.x, h = q.size.y;
  const float a = std::clamp(q.fillAmount, 0.0f, 1.0f);
  FillTriangles tris;
  switch (q.fill) {
    case FillMethod::None:
      tris.rect(0, 0, w, h);
      return tris;
    case FillMethod::Horizontal:
      if (a <= 0.0f) return tris;
      // Reversed fills keep the far edge fixed: 0.25 of a width of 80 covers 60..80 instead of
      // 0..20.
      if (q.fillReversed) {
        tris.rect(w * (1 - a), 0, w, h);
      } else {
        tris.rect(0, 0, w * a, h);
      }
      return tris;
    case FillMethod::Vertical:
      if (a <= 0.0f) return tris;
      if (q.fillReversed) {
        tris.rect(0, h * (1 - a), w, h);
      } else {
        tris.rect(0, 0, w, h * a);
      }
      return tris;
    case FillMethod::Radial360:
      break;
  }
  if (a <= 0.0f) return tris;
  // A full sweep ends where it began, so the plain rectangle replaces the fan.
  if (a >= 1.0f) {
    tris.rect(0, 0, w, h);
    return tris;
  }
  // Clockwise from the top: walk the border from the top middle through the corners the sweep
  // passes, and end where the sweep's ray leaves the rectangle.
  const glm::vec2 c(w * 0.5f, h * 0.5f);
  const float end = a * glm::two_pi<float>();
  auto angleOf = [&](glm::vec2 p) {
    // Passing x before y measures the angle clockwise from straight up. The left half comes out
    // negative and is wrapped: in a square the top left corner is at 315 degrees, not -45.
    float t = std::atan2(p.x - c.x, p.y - c.y);
    return t < 0.0f ? t + glm::two_pi<float>() : t;
  };
  std::array<glm::vec2, 6> border;
  size_t n = 0;
  border[n++] = {c.x, h};
  // The corners are listed in the order the sweep meets them, so the border points stay sorted by
  // angle.
  for (glm::vec2 corner : {glm::vec2(w, h), glm::vec2(w, 0), glm::vec2(0, 0), glm::vec2(0, h)}) {
    if (angleOf(corner) < end) border[n++] = corner;
  }
  const glm::vec2 d(std::sin(end), std::cos(end));
  const float tx = std::abs(d.x) > 1e-6f ? c.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? c.y / std::abs(d.y) : 1e30f;
  // The ray stops at the nearer of the side and the top or bottom. In a 100 x 100 quad with amount
  // 0.25 it points right and ends at (100, 50), after (50, 100) and the corner (100, 100): two
  // triangles with a quarter of the area.
  border[n++] = c + d * std::min(tx, ty);
  for (size_t i = 0; i + 1 < n; ++i) {
    tris.add(c);
    tris.add(border[i]);
    tris.add(border[i + 1]);
  }
  if (q.fillReversed) {
    // The mirror image sweeps counter-clockwise.
    for (size_t i = 0; i < tris.count; ++i) tris.points[i].x = w - tris.points[i].x;
  }
  return tris;
}

}  // namespace

Painter2D::Painter2D(GlTarget target)
    : program_(target, "painter", shaders::kPainterVertex, shaders::kPainterFragment),
      array_(makeGlVertexArray()),
      buffer_(makeGlBuffer()) {
  Image white;
  white.width = white.height = 2;
  // Two by two pixels of four bytes, all opaque white. It gives the samplers something to hold
  // when a batch has no texture.
  white.rgba.assign(16, 255);
  white_ = std::make_unique<Texture>(white, Texture::Options{false, false});
  glBindVertexArray(array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so flush() may replace the buffer's
  // contents but must keep the same buffer object. The offsets follow Vertex, and the locations
  // must match the shader's inputs.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, style)));
  glBindVertexArray(0);
  program_.use();
  std::array<GLint, kTexturesPerBatch> units{};
  for (int i = 0; i < kTexturesPerBatch; ++i) units[static_cast<size_t>(i)] = i;
  // Sampler i reads texture unit i for good, so this is set once, while the program is in use.
  // flush() then only binds textures to units.
  glUniform1iv(program_.uniform("uTextures"), kTexturesPerBatch, units.data());
}

// Pending quads are drawn under the old limit first. The clamp keeps the count within the sampler
// units set up by the constructor.
void Painter2D::setTexturesPerBatch(int count) {
  flush();
  texturesPerBatch_ = std::clamp(count, 1, kTexturesPerBatch);
}

void Painter2D::begin(glm::ivec2 screen) {
  screen_ = screen;
  vertices_.clear();
  // Masks left over from an earlier frame must not clip this one.
  masks_.clear();
  textureCount_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha; the source is added as it is and the
  // background fades by the alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Depth testing and culling stay off, so a 3D pass that follows must turn on what it needs.
void Painter2D::end() {
  flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void Painter2D::quadVertices(const Quad2D& q, float slot, std::vector<Vertex>& out) {
  const FillTriangles local = fillTriangles(q);
  const float radians = glm::radians(q.rotation);
  const float c = std::cos(radians), s = std::sin(radians);
  // The pivot is a fraction of the size and marks the point that lands on q.position and stays put
  // under rotation: (0.5, 0.5) is the centre.
  const glm::vec2 origin = q.pivot * q.size;
  const glm::vec2 half = q.size * 0.5f;
  const glm::vec4& r = q.uvRect;
  // Two flags packed in one number: 0 plain, 1 textured, 2 grey, 3 textured and grey.
  const float kind = (q.texture ? 1.0f : 0.0f) + (q.grayscale ? 2.0f : 0.0f);
  // A radius above half the shorter side would make opposite corners overlap: a 40 x 10 quad gets
  // at most 5.
  const float radius = std::min(q.cornerRadius, std::min(half.x, half.y));
  for (size_t i = 0; i < local.count; ++i) {
    const glm::vec2 p = local.points[i];
    const glm::vec2 d = p - origin;
    Vertex v;
    v.position = q.position + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    // The lower bound avoids a division by zero for the sizeless quad of warmUp().
    const glm::vec2 t = p / glm::max(q.size, glm::vec2(1e-6f));
    // The vertical coordinate is flipped, since y runs up on the screen: the bottom edge takes r.w
    // and the top edge r.y. A partial fill therefore crops the picture instead of squeezing it.
    v.uv = {r.x + (r.z - r.x) * t.x, r.w + (r.y - r.w) * t.y};
    v.color = q.color;
    // The position from the centre is stored unrotated, so corners can be rounded in the quad's
    // own frame whatever its rotation.
    v.shape = glm::vec4(p - half, half);
    v.style = glm::vec3(std::max(radius, 0.0f), kind, slot);
    out.push_back(v);
  }
}

// Uses the same geometry code as drawing, so its points match what appears on screen, without
// touching the pending batch.
std::vector<glm::vec2> Painter2D::quadTriangles(const Quad2D& quad) {
  std::vector<Vertex> vertices;
  quadVertices(quad, 0.0f, vertices);
  std::vector<glm::vec2> points;
  points.reserve(vertices.size());
  for (const Vertex& v : vertices) points.push_back(v.position);
  return points;
}

namespace {

bool powerOfTwo(int n) {
  // Taking away 1 flips the lowest set bit and those below it: 64 & 63 is 0, while 96 & 95 leaves
  // 64.
  return n > 0 && (n & (n - 1)) == 0;
}

// A 256 x 128 texture and a 64 x 64 one match if both or neither have mipmaps; a 100 x 64 one does
// not match them.
bool sameKind(const Texture& a, const Texture& b) {
  return a.mipmapped() == b.mipmapped() && powerOfTwo(a.width()) == powerOfTwo(b.width()) &&
         powerOfTwo(a.height()) == powerOfTwo(b.height());
}

}  // namespace

// May flush, so the slot must be taken before the quad's vertices are appended; the other way
// round they would be drawn with the old batch. A slot number holds for the current batch only.
float Painter2D::useTexture(const Texture* texture) {
  // Solid vertices never sample, so only a texture the batch has no room for, or of another
  // kind, ends it.
  if (!texture) return 0.0f;
  for (int i = 0; i < textureCount_; ++i) {
    if (textures_[static_cast<size_t>(i)] == texture) return static_cast<float>(i);
  }
  if (textureCount_ == texturesPerBatch_ ||
      (textureCount_ > 0 && !sameKind(*textures_[0], *texture)))
    flush();
  textures_[static_cast<size_t>(textureCount_)] = texture;
  return static_cast<float>(textureCount_++);
}

void Painter2D::drawQuad(const Quad2D& quad) {
  // Invisible quads leave before useTexture(), so they neither take a slot nor break a batch.
  if (quad.color.w <= 0.0f || quad.size.x <= 0.0f || quad.size.y <= 0.0f) return;
  const float slot = useTexture(quad.texture);
  quadVertices(quad, slot, vertices_);
}

// Issues a real draw with the given texture, so that work a driver puts off until first use
// happens now. It bypasses drawQuad(), which would reject a quad without size.
void Painter2D::warmUp(const Texture* texture) {
  flush();
  Quad2D none;  // no size: its triangles cover no pixel
  none.position = {-16.0f, -16.0f};
  none.texture = texture;
  quadVertices(none, useTexture(texture), vertices_);
  // Taken after the first flush, so quads that were already waiting still count and only the
  // warming draw is left out.
  const RenderStats counted = stats_;
  flush();
  stats_ = counted;
}

void Painter2D::drawRect(const PixelRect& rect, const glm::vec4& color, float cornerRadius) {
  Quad2D q;
  q.position = {rect.x, rect.y};
  q.size = {rect.width, rect.height};
  // A zero pivot makes the position the lower left corner, as in PixelRect.
  q.pivot = {0.0f, 0.0f};
  q.color = color;
  q.cornerRadius = cornerRadius;
  drawQuad(q);
}

void Painter2D::drawImage(const PixelRect& rect, const Texture& texture, const glm::vec4& tint) {
  Quad2D q;
  q.position = {rect.x, rect.y};
  q.size = {rect.width, rect.height};
  q.pivot = {0.0f, 0.0f};
  q.color = tint;
  q.texture = &texture;
  drawQuad(q);
}

void Painter2D::drawLine(const Font& font, std::u32string_view line, glm::vec2 baseline,
                         const glm::vec4& color) {
  // Starting on a whole pixel keeps the glyph images from being blurred by sampling between their
  // pixels.
  float pen = std::round(baseline.x);
  const float top = std::round(baseline.y) + static_cast<float>(font.ascent());
  char32_t previous = 0;
  for (char32_t ch : line) {
    const Font::Glyph& g = font.glyph(ch);
    // A character the font lacks takes no room and is passed over for kerning, so its neighbours
    // are kerned as a pair.
    if (!g.present) continue;
    if (previous) pen += static_cast<float>(font.kerning(previous, ch));
    const GlyphAtlas::Entry& e = atlas_.entry(font, ch);
    if (e.visible) {
      const float slot = useTexture(&atlas_.texture());
      Quad2D q;
      // Entries hang from the top of the line: the lower edge is that height less the image's own
      // height.
      q.position = {pen + static_cast<float>(e.offsetX), top - static_cast<float>(e.size.y)};
      q.size = glm::vec2(e.size);
      q.pivot = {0.0f, 0.0f};
      q.color = color;
      q.texture = &atlas_.texture();
      q.uvRect = e.uvRect;
      quadVertices(q, slot, vertices_);
    }
    // Outside the visibility test, so that a space, which has no image, still moves the pen.
    pen += static_cast<float>(g.advance);
    previous = ch;
  }
}

void Painter2D::drawText(const Font& font, std::string_view utf8, glm::vec2 baseline,
                         const glm::vec4& color) {
  if (color.w <= 0.0f) return;
  // Decoding into a member lets its storage be reused from call to call.
  decodeUtf8(utf8, text_);
  drawLine(font, text_, baseline, color);
}

void Painter2D::drawText(const Font& font, std::string_view utf8, const PixelRect& box,
                         const TextStyle& style) {
  decodeUtf8(utf8, text_);
  font.layoutLines(text_, style.wrap ? box.width : 0.0f, lines_);
  const float lineHeight = static_cast<float>(font.lineHeight());
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  float top = box.y + box.height;  // top of the first line
  if (style.verticalAlign == TextVerticalAlign::Middle) {
    // In a box at y = 0 of height 100, two lines of 20 make a block of 40 and start at 70, leaving
    // 30 above and below. A block taller than the box sticks out equally at both ends.
    top = box.y + (box.height + blockHeight) * 0.5f;
  } else if (style.verticalAlign == TextVerticalAlign::Bottom) {
    top = box.y + blockHeight;
  }
  const bool shadow = style.shadowColor.w > 0.0f;
  // The shadow of the whole text is drawn before its first line, so a line's shadow cannot fall on
  // the text of another. Without a shadow the loop starts at the second pass.
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    const glm::vec2 offset = pass == 0 ? style.shadowOffset : glm::vec2(0.0f);
    const glm::vec4 color = pass == 0 ? style.shadowColor : style.color;
    float lineTop = top;
    for (const Font::LineSpan& span : lines_) {
      const std::u32string_view line =
          std::u32string_view(text_).substr(span.begin, span.end - span.begin);
      const float width = font.lineWidth(line);
      float x = box.x;
      if (style.align == TextAlign::Center) x = box.x + (box.width - width) * 0.5f;
      if (style.align == TextAlign::Right) x = box.x + box.width - width;
      const float baseline = lineTop - static_cast<float>(font.ascent());
      drawLine(font, line, glm::vec2(x, baseline) + offset, color);
      lineTop -= lineHeight;
    }
  }
}

void Painter2D::pushMask(const PixelRect& rect) {
  // Waiting quads belong to the old mask, and the scissor is set per draw, so they must go out
  // first.
  flush();
  // A nested mask can only narrow the one around it, and popping it brings the outer one back as
  // it was.
  masks_.push_back(masks_.empty() ? rect : masks_.back().intersect(rect));
}

void Painter2D::popMask() {
  flush();
  // A pop without a matching push is ignored.
  if (!masks_.empty()) masks_.pop_back();
}

void Painter2D::applyMask() {
  if (masks_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const PixelRect& m = masks_.back();
  glEnable(GL_SCISSOR_TEST);
  // Rounds outward so that partly covered edge pixels are kept: x = 10.4 with width 5.2 ends at
  // 15.6 and gives pixels 10 to 16, six wide.
  const int x0 = static_cast<int>(std::floor(m.x)), y0 = static_cast<int>(std::floor(m.y));
  const int x1 = static_cast<int>(std::ceil(m.x + m.width));
  const int y1 = static_cast<int>(std::ceil(m.y + m.height));
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Painter2D::flush() {
  if (vertices_.empty()) return;
  program_.use();
  program_.set("uScreenSize", glm::vec2(screen_));
  // Slots the batch does not use hold its first texture, so every slot shows one kind.
  const Texture& filler = textureCount_ > 0 ? *textures_[0] : *white_;
  // Units are bound anew for each draw, as other code may have bound its own textures since the
  // last one.
  for (int i = 0; i < kTexturesPerBatch; ++i) {
    (i < textureCount_ ? *textures_[static_cast<size_t>(i)] : filler).bind(i);
  }
  applyMask();
  glBindVertexArray(array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // New storage for each batch lets the driver finish earlier draws from the old data without
  // making this upload wait.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<long>(vertices_.size() / 3);
  // Clearing keeps the capacity, so later batches of similar size need no new allocation.
  vertices_.clear();
  textureCount_ = 0;
}

}  // namespace platform
