#pragma once
// Opens fonts once per (file, pixel size) and keeps them. The game's fonts live in the content
// folder: fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Font.h"

namespace platform {

class FontLibrary {
 public:
  explicit FontLibrary(std::string contentDirectory) : content_(std::move(contentDirectory)) {}

  // The game's regular or bold face at a pixel size; throws FontError if the file is missing.
  std::shared_ptr<Font> font(int pixelSize, bool bold = false);
  // Any font file by content-relative path ("fonts/Other.ttf").
  std::shared_ptr<Font> font(const std::string& relativePath, int pixelSize);

  const std::string& contentDirectory() const { return content_; }

 private:
  std::string content_;
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
  // The game's faces by (bold, size): asked for by every text every frame, found without
  // building a path.
  std::map<std::pair<bool, int>, std::shared_ptr<Font>> faces_;
};

}  // namespace platform
