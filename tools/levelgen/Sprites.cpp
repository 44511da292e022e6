/*
 * Writes the level's pictures as SVG text, paired with their file names. The star rows are
 * computed, with starPoints giving the outline of one star and stars placing three of them, lit or
 * dark; the other pictures are fixed strings. Nothing is read or kept, so each run gives the same
 * files.
 */
#include "Sprites.h"

#include <cmath>
#include <cstdio>

namespace levelgen {

namespace {

// A five-pointed star centred at (cx, cy) with outer radius r, as SVG polygon points.
std::string starPoints(float cx, float cy, float r) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    // Even points lie on the outer radius and odd ones at 0.45 of it. The angle starts at -90°,
    // which is up because y grows downwards in SVG, and goes on in steps of 36°. For centre (150,
    // 50) and r 44 the first two points are (150.00, 6.00) and (161.64, 33.98).
    const float radius = (i % 2) ? r * 0.45f : r;
    const float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 5.0f - 0.5f);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f,%.2f ", cx + radius * std::cos(a),
                  cy + radius * std::sin(a));
    points += buf;
  }
  // Drops the space left after the last pair. The loop has always run, so the string is not empty
  // here.
  points.pop_back();
  return points;
}

std::string stars(int lit) {
  // Coordinates below are in the 300 × 100 viewBox, which is shown 1.4 times larger at 420 × 140.
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"140\" "
      "viewBox=\"0 0 300 100\">\n"
      "  <defs>\n"
      "    <linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
      "      <stop offset=\"0\" stop-color=\"#fff3a8\"/>\n"
      "      <stop offset=\"1\" stop-color=\"#f0a020\"/>\n"
      "    </linearGradient>\n"
      "  </defs>\n";
  for (int i = 0; i < 3; ++i) {
    const float cx = 50.0f + 100.0f * static_cast<float>(i);
    // The middle star is larger and sits higher than its neighbours.
    const float cy = i == 1 ? 50.0f : 56.0f;
    const float r = i == 1 ? 44.0f : 36.0f;
    // Stars light up from the left: with lit 2 the first two are gold and the third is dark.
    const bool on = i < lit;
    svg += "  <polygon points=\"" + starPoints(cx, cy, r) + "\" fill=\"" +
           (on ? std::string("url(#gold)") : std::string("#2a3346")) + "\" stroke=\"" +
           (on ? std::string("#fff8d0") : std::string("#5a6880")) +
           "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace

std::vector<SpriteFile> makeSprites() {
  std::vector<SpriteFile> out;
  for (int k = 1; k <= 3; ++k) out.push_back({"stars_" + std::to_string(k) + ".svg", stars(k)});
  out.push_back({"pause.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                 "viewBox=\"0 0 64 64\">\n"
                 "  <circle cx=\"32\" cy=\"32\" r=\"29\" fill=\"#0b1424\" fill-opacity=\"0.7\" "
                 "stroke=\"#9fe4ff\" stroke-width=\"3\"/>\n"
                 "  <rect x=\"21\" y=\"18\" width=\"8\" height=\"28\" rx=\"2\" fill=\"#e8f8ff\"/>\n"
                 "  <rect x=\"35\" y=\"18\" width=\"8\" height=\"28\" rx=\"2\" fill=\"#e8f8ff\"/>\n"
                 "</svg>\n"});
  out.push_back({"clock.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                 "viewBox=\"0 0 64 64\">\n"
                 "  <circle cx=\"32\" cy=\"34\" r=\"25\" fill=\"none\" stroke=\"#ffffff\" "
                 "stroke-width=\"6\"/>\n"
                 "  <rect x=\"26\" y=\"2\" width=\"12\" height=\"6\" rx=\"2\" fill=\"#ffffff\"/>\n"
                 "  <path d=\"M32 34 L32 18 M32 34 L42 40\" stroke=\"#ffffff\" stroke-width=\"5\" "
                 "stroke-linecap=\"round\"/>\n"
                 "</svg>\n"});
  out.push_back({"lose_pyramide.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                 "viewBox=\"0 0 64 64\">\n"
                 "  <polygon points=\"32,6 60,56 4,56\" fill=\"#9fe4ff\" fill-opacity=\"0.5\" "
                 "stroke=\"#e8f8ff\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n"
                 "  <path d=\"M20 24 L44 48 M44 24 L20 48\" stroke=\"#ffffff\" "
                 "stroke-width=\"6\" stroke-linecap=\"round\"/>\n"
                 "</svg>\n"});
  return out;
}

}  // namespace levelgen
