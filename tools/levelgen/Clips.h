#pragma once
// The HUD's and the camera rig's animation clips (content/clips/NAME.json).

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct ClipFile {
  std::string name;  // also the file name
  Json tree;
};

std::vector<ClipFile> makeClips();

}  // namespace levelgen
