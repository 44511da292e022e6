/*
 * Returns the course's hint pictures as SVG text held in the code, each paired with the file name
 * it is to have.
 */
#include "CourseSprites.h"

namespace levelgen {

// The arrow points down, with its tip at (32, 92), because it hangs over its target. The lesson
// template refers to "sprites/Arrow.svg", so a new name here has to be carried over there.
std::vector<SpriteFile> makeCourseSprites() {
  return {
      {"Arrow.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"96\" "
       "viewBox=\"0 0 64 96\">\n"
       "  <path d=\"M22 4 H42 V54 H60 L32 92 L4 54 H22 Z\" fill=\"#ffd75e\" stroke=\"#fff6d0\" "
       "stroke-width=\"3\" stroke-linejoin=\"round\"/>\n"
       "</svg>\n"},
      {"Notify.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" "
       "viewBox=\"0 0 96 96\">\n"
       "  <circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"#ff7a3d\" fill-opacity=\"0.85\" "
       "stroke=\"#ffe3cf\" stroke-width=\"4\"/>\n"
       "  <rect x=\"42\" y=\"20\" width=\"12\" height=\"38\" rx=\"5\" fill=\"#ffffff\"/>\n"
       "  <circle cx=\"48\" cy=\"72\" r=\"7\" fill=\"#ffffff\"/>\n"
       "</svg>\n"},
  };
}

}  // namespace levelgen
