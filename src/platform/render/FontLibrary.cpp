/*
 * Keeps two caches in front of opening a font. A request by size and weight that misses goes
 * through the path overload, so both maps then share one Font.
 */
#include "platform/render/FontLibrary.h"

namespace platform {

std::shared_ptr<Font> FontLibrary::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(bold, pixelSize);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  std::shared_ptr<Font> opened =
      font(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf", pixelSize);
  faces_.emplace(key, opened);
  return opened;
}

std::shared_ptr<Font> FontLibrary::font(const std::string& relativePath, int pixelSize) {
  auto key = std::make_pair(relativePath, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // A Font that throws here leaves before the emplace, so nothing is cached and the next request
  // tries the file again.
  auto opened = std::make_shared<Font>(content_ + "/" + relativePath, pixelSize);
  fonts_.emplace(std::move(key), opened);
  return opened;
}

}  // namespace platform
