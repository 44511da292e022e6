#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps what it saves between launches.
class DataFolder {
 public:
  // The folder to use, created if missing: `override` when given (the harness's --data-dir; throws
  // std::runtime_error naming it when it cannot be created), else SDL's per-user preference path,
  // else ~/.local/share/shardline, else ./shardline-data as a last resort.
  // The folder chosen becomes the app's persistent data folder (see persistent()).
  static std::filesystem::path resolve(const std::filesystem::path& override);
  // The app's persistent data folder: the one resolve() chose last (a program resolves its
  // engine's data folder once, at start), or, before any resolve(), the per-user folder
  // resolve({}) chooses. For stores that live beside the settings without an engine at hand.
  static std::filesystem::path persistent();
  // The settings store inside `folder`.
  static std::filesystem::path settingsFile(const std::filesystem::path& folder);

 private:
  static std::filesystem::path choose(const std::filesystem::path& override);
};

}  // namespace platform
