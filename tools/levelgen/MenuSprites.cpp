/*
 * Draws the menu's icons as SVG text. Each drawing function writes shapes into a square of 100 by
 * 100 units, and svg() wraps them with the pixel size, so coordinates never depend on that size.
 * Shapes are painted in the order they are written, which is why covering parts come last.
 * makeMenuSprites pairs each drawing with its file name; the scene and the tile template use those
 * names with "sprites/" in front.
 */
#include "MenuSprites.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace levelgen {

namespace {

std::string svg(int size, const std::string& body) {
  const std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
         "\" viewBox=\"0 0 100 100\">\n" + body + "</svg>\n";
}

// Ten corners alternate between an outer radius of 46 and an inner one of 20, 36 degrees apart.
// Starting at -90 degrees puts the first tip at the top, because y grows downwards: corner 0 is
// (50, 7) and corner 5, an inner one, is (50, 73). The centre is at y 53 since the lower tips
// reach only about 37 units below it, against 46 above.
std::string starPolygon(const std::string& fill, const std::string& stroke) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2) ? 20.0f : 46.0f;
    const float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 5.0f - 0.5f);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.2f,%.2f ", 50 + r * std::cos(a), 53 + r * std::sin(a));
    points += buf;
  }
  // Each corner was written with a space after it, and the last one is dropped. The loop has run
  // ten times, so the string cannot be empty here.
  points.pop_back();
  return "  <polygon points=\"" + points + "\" fill=\"" + fill + "\" stroke=\"" + stroke +
         "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n";
}

// A speaker, with sound waves or a cross.
std::string speaker(bool on) {
  // Both states share this cone and differ only to the right of x 54, so the speaker does not jump
  // when the switch changes.
  std::string body =
      "  <polygon points=\"14,38 32,38 54,18 54,82 32,62 14,62\" fill=\"#e8f4ff\"/>\n";
  if (on) {
    body +=
        "  <path d=\"M64 34 Q74 50 64 66\" fill=\"none\" stroke=\"#7fe0ff\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>\n"
        "  <path d=\"M74 24 Q90 50 74 76\" fill=\"none\" stroke=\"#7fe0ff\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>\n";
  } else {
    body +=
        "  <path d=\"M64 36 L88 64 M88 36 L64 64\" stroke=\"#ff7a6a\" stroke-width=\"7\" "
        "stroke-linecap=\"round\"/>\n";
  }
  return svg(96, body);
}

// A note, bright or struck through.
std::string note(bool on) {
  std::string body =
      "  <path d=\"M40 70 L40 20 L78 12 L78 62\" fill=\"none\" stroke=\"#e8f4ff\" "
      "stroke-width=\"7\" stroke-linejoin=\"round\"/>\n"
      "  <ellipse cx=\"30\" cy=\"72\" rx=\"12\" ry=\"9\" fill=\"#e8f4ff\"/>\n"
      "  <ellipse cx=\"68\" cy=\"64\" rx=\"12\" ry=\"9\" fill=\"#e8f4ff\"/>\n";
  // The strike is added after the note so that it crosses over it.
  if (!on) {
    body +=
        "  <path d=\"M14 86 L88 14\" stroke=\"#ff7a6a\" stroke-width=\"7\" "
        "stroke-linecap=\"round\"/>\n";
  }
  return svg(96, body);
}

// Quality level n: n bars of rising height.
std::string quality(int n) {
  std::string body;
  // All three bars are drawn in every picture, and n only decides how many are bright. Heights are
  // 22, 44 and 66, and y is 84 minus the height, so the bars share a base line at 84. For n = 2
  // the first two are bright and the tallest is dark.
  for (int i = 0; i < 3; ++i) {
    const int h = 22 + 22 * i;
    const std::string fill = i < n ? "#7fe0ff" : "#33485c";
    body += "  <rect x=\"" + std::to_string(16 + 26 * i) + "\" y=\"" + std::to_string(84 - h) +
            "\" width=\"18\" height=\"" + std::to_string(h) + "\" rx=\"4\" fill=\"" + fill +
            "\"/>\n";
  }
  return svg(96, body);
}

std::string gear() {
  std::string teeth;
  for (int i = 0; i < 8; ++i) {
    char buf[160];
    // A single upright tooth is turned about the centre in steps of 45 degrees, from 0 to 315. One
    // line takes about a hundred characters; if it outgrew the buffer, snprintf would cut it and
    // leave broken markup.
    std::snprintf(buf, sizeof buf,
                  "  <rect x=\"43\" y=\"4\" width=\"14\" height=\"20\" rx=\"3\" fill=\"#e8f4ff\" "
                  "transform=\"rotate(%d 50 50)\"/>\n",
                  45 * i);
    teeth += buf;
  }
  // The disc must come after the teeth. Its top edge is at y 20 and a tooth ends at 24, so it
  // hides the inner ends and joins the parts. The hole is a dark circle, not a transparent one.
  return svg(96, teeth +
                     "  <circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"#e8f4ff\"/>\n"
                     "  <circle cx=\"50\" cy=\"50\" r=\"12\" fill=\"#16202c\"/>\n");
}

std::string lock() {
  // The tile shows the lock 120 units wide, hence more pixels than the 96 of the other icons here.
  // The body starts at y 44 and covers the ends of the shackle at 46.
  return svg(128,
             "  <path d=\"M30 46 L30 32 Q30 12 50 12 Q70 12 70 32 L70 46\" fill=\"none\" "
             "stroke=\"#dfe8f2\" stroke-width=\"9\"/>\n"
             "  <rect x=\"20\" y=\"44\" width=\"60\" height=\"46\" rx=\"8\" fill=\"#dfe8f2\"/>\n"
             "  <circle cx=\"50\" cy=\"64\" r=\"7\" fill=\"#2a3644\"/>\n"
             "  <rect x=\"47\" y=\"64\" width=\"6\" height=\"14\" fill=\"#2a3644\"/>\n");
}

std::string circleIcon(const std::string& inner) {
  // The ring's inner edge is 41.5 units from the centre, so an inner drawing has to stay within
  // that to keep clear of it.
  return svg(96,
             "  <circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"#1f2d3d\" stroke=\"#7fe0ff\" "
             "stroke-width=\"5\"/>\n" +
                 inner);
}

}  // namespace

std::vector<SpriteFile> makeMenuSprites() {
  std::vector<SpriteFile> out;
  out.push_back({"menu/star_full.svg", svg(96, starPolygon("#ffd24a", "#fff3b0"))});
  out.push_back({"menu/star_empty.svg", svg(96, starPolygon("#26313d", "#6d7f92"))});
  out.push_back({"menu/lock.svg", lock()});
  out.push_back({"menu/gear.svg", gear()});
  for (int q = 1; q <= 3; ++q)
    out.push_back({"menu/quality_" + std::to_string(q) + ".svg", quality(q)});
  out.push_back({"menu/sound_on.svg", speaker(true)});
  out.push_back({"menu/sound_off.svg", speaker(false)});
  out.push_back({"menu/music_on.svg", note(true)});
  out.push_back({"menu/music_off.svg", note(false)});
  out.push_back({"menu/link_site.svg",
                 circleIcon("  <circle cx=\"50\" cy=\"50\" r=\"24\" fill=\"none\" "
                            "stroke=\"#e8f4ff\" stroke-width=\"5\"/>\n"
                            "  <path d=\"M26 50 L74 50 M50 26 Q36 50 50 74 M50 26 Q64 50 50 74\" "
                            "fill=\"none\" stroke=\"#e8f4ff\" stroke-width=\"4\"/>\n")});
  out.push_back({"menu/link_video.svg",
                 circleIcon("  <polygon points=\"40,32 70,50 40,68\" fill=\"#e8f4ff\"/>\n")});
  out.push_back({"menu/link_photo.svg",
                 circleIcon("  <rect x=\"26\" y=\"34\" width=\"48\" height=\"34\" rx=\"6\" "
                            "fill=\"none\" stroke=\"#e8f4ff\" stroke-width=\"5\"/>\n"
                            "  <circle cx=\"50\" cy=\"51\" r=\"9\" fill=\"#e8f4ff\"/>\n")});
  out.push_back(
      {"menu/info.svg", circleIcon("  <circle cx=\"50\" cy=\"30\" r=\"6\" fill=\"#e8f4ff\"/>\n"
                                   "  <rect x=\"44\" y=\"42\" width=\"12\" height=\"32\" rx=\"4\" "
                                   "fill=\"#e8f4ff\"/>\n")});
  out.push_back(
      {"menu/close.svg", circleIcon("  <path d=\"M34 34 L66 66 M66 34 L34 66\" stroke=\"#e8f4ff\" "
                                    "stroke-width=\"7\" stroke-linecap=\"round\"/>\n")});
  return out;
}

}  // namespace levelgen
