/*
 * Writes the reserve display's sprites as SVG text and returns them as pairs of file name and
 * content. The ring, dot and veil are filled or stroked in white, while the hit flash and the
 * stars carry their own colours. Most sprites begin with svgOpen and add their shapes and the
 * closing tag themselves.
 */
#include "ReserveSprites.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace levelgen {

namespace {

// The view box equals the pixel size, so shapes are given in pixels. The svg element is left open
// for the caller to close.
std::string svgOpen(int size) {
  const std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
         "\" viewBox=\"0 0 " + s + " " + s + "\">\n";
}

// A ring of the given stroke; the status display fills it radially.
std::string ring(float stroke) {
  // The radius keeps the outer rim at 126 whatever the stroke, two pixels inside the image: a
  // stroke of 26 gives radius 113 and one of 10 gives 121. Thick and thin rings therefore share
  // one outline.
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "  <circle cx=\"128\" cy=\"128\" r=\"%.1f\" fill=\"none\" stroke=\"#ffffff\" "
                "stroke-width=\"%.1f\"/>\n",
                128 - stroke * 0.5f - 2, stroke);
  return svgOpen(256) + buf + "</svg>\n";
}

// A five-pointed star filling a 128 square.
std::string star(bool lit) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    // Even points are the tips, odd ones the notches between them.
    const float radius = (i % 2) ? 26.0f : 58.0f;
    // Steps of 36 degrees from -90; as y grows downwards in SVG, the first tip points up, at (64,
    // 10). The centre is at y = 68 because the lower tips reach only to about 115, which evens out
    // the margins.
    const float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 5.0f - 0.5f);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f,%.2f ", 64 + radius * std::cos(a),
                  68 + radius * std::sin(a));
    points += buf;
  }
  // Drops the space left after the last point.
  points.pop_back();
  std::string svg = svgOpen(128);
  // Only the lit star refers to the gradient, so the unlit one leaves it out.
  if (lit) {
    svg +=
        "  <defs>\n"
        "    <linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#fff3a8\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#f0a020\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n";
  }
  svg += "  <polygon points=\"" + points + "\" fill=\"" + (lit ? "url(#gold)" : "#232b3c") +
         "\" stroke=\"" + (lit ? "#fff8d0" : "#55627a") +
         "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>\n</svg>\n";
  return svg;
}

}  // namespace

std::vector<SpriteFile> makeReserveSprites() {
  return {
      {"reserve_ring.svg", ring(26)},
      {"reserve_ring_thin.svg", ring(10)},
      {"reserve_dot.svg", svgOpen(64) + "  <circle cx=\"32\" cy=\"32\" r=\"26\" fill=\"#ffffff\" "
                                        "stroke=\"#0b1424\" stroke-width=\"6\"/>\n</svg>\n"},
      // The hit flash: a red veil, stronger at the edges, so the course stays in sight.
      {"hit_vignette.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"144\" "
       "viewBox=\"0 0 256 144\">\n"
       "  <rect width=\"256\" height=\"144\" fill=\"#ff2010\" fill-opacity=\"0.3\"/>\n"
       "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"128\" fill=\"none\" "
       "stroke=\"#ff2010\" stroke-opacity=\"0.45\" stroke-width=\"16\"/>\n"
       "  <rect x=\"20\" y=\"20\" width=\"216\" height=\"104\" fill=\"none\" "
       "stroke=\"#ff2010\" stroke-opacity=\"0.25\" stroke-width=\"10\"/>\n</svg>\n"},
      // The game-over backdrop: a veil the course still shows through.
      {"veil.svg", svgOpen(64) + "  <rect width=\"64\" height=\"64\" fill=\"#ffffff\" "
                                 "fill-opacity=\"0.86\"/>\n</svg>\n"},
      {"star_lit.svg", star(true)},
      {"star_unlit.svg", star(false)},
  };
}

}  // namespace levelgen
