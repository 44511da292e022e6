/*
 * Builds single-track clips in two pairs, where the second clip of a pair starts at the value the
 * first one ends on, so the motion can be reversed without a jump.
 */
#include "MenuClips.h"

namespace levelgen {

namespace {

ClipFile clip(const std::string& name, const std::string& path, const std::string& property,
              float from, float to) {
  Json tree = Json::object();
  tree["name"] = name;
  tree["wrapMode"] = "clampForever";
  tree["length"] = kMenuSlideSeconds;
  tree["tracks"] =
      Json::array({{{"path", path},
                    {"property", property},
                    {"curve", curve({{0, from, 0, 0}, {kMenuSlideSeconds, to, 0, 0}})}}});
  return {name, tree};
}

}  // namespace

std::vector<ClipFile> makeMenuClips() {
  // An empty path animates the object holding the player. "Panel" is the child that bar() in
  // MenuScene.cpp creates, so both names must change together.
  return {
      clip("Settings open", "", "localEulerAngles.z", 0, -90),
      clip("Settings close", "", "localEulerAngles.z", -90, 0),
      clip("Bar in", "Panel", "anchoredPosition.x", kMenuBarHidden, 0),
      clip("Bar out", "Panel", "anchoredPosition.x", 0, kMenuBarHidden),
  };
}

}  // namespace levelgen
