/*
 * Renames a file within its own folder, building the new name from the old one and the current UTC
 * time.
 */
#include "platform/storage/AsideFile.h"

#include <ctime>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::filesystem::path AsideFile::move(const std::filesystem::path& file) {
  const std::string stem = file.string() + ".corrupt-" + timestamp();
  std::filesystem::path aside = stem;
  std::error_code ec;
  // Two moves in the same second would share a name, hence the counter. If exists() fails it
  // returns false, and rename() decides.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) throw std::system_error(ec, "cannot move " + file.string() + " aside");
  return aside;
}

}  // namespace platform
