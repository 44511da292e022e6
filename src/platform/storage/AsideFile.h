#pragma once
// Keeps a file that cannot be read next to where it was, under a new name, so that whatever in it
// can still be recovered by hand survives the fresh file written in its place.

#include <filesystem>

namespace platform {

class AsideFile {
 public:
  // Renames `file` to "<file>.corrupt-<UTC time>" ("-2", "-3"... added when that name is taken)
  // and returns the new path. Throws std::system_error when the file cannot be renamed.
  static std::filesystem::path move(const std::filesystem::path& file);
};

}  // namespace platform
