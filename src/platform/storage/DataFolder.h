#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps what it saves between launches.
class DataFolder {
 public:
  // The folder to use, created if missing: `override` when given (the harness's --data-dir; throws
  // std::runtime_error naming it when it cannot be created), else SDL's per-user preference path,
  // else ~/.local/share/shardline, else ./shardline-data as a last resort.
  static std::filesystem::path resolve(const std::filesystem::path& override);
  // The settings store inside `folder`.
  static std::filesystem::path settingsFile(const std::filesystem::path& folder);
};

}  // namespace platform
