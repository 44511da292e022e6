#pragma once
// Replaces a file's content so that a crash at any moment leaves either the old file or the new
// one, never a half-written one: the bytes go to a temporary file next to it, are flushed to the
// disk, and the temporary file is renamed over the old one.

#include <filesystem>
#include <string_view>

namespace HomeTools::HPrefs {

class AtomicFile {
 public:
  // Throws std::system_error naming the file when it cannot be written.
  static void write(const std::filesystem::path& file, std::string_view bytes);
  // The temporary file used for `file`.
  static std::filesystem::path temporaryFor(const std::filesystem::path& file);
};

}  // namespace HomeTools::HPrefs
