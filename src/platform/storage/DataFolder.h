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
  // A store has committed a change to a file in the data folder. In a browser the folder lives in
  // memory and is written back to IndexedDB by the page; this asks the page to do it now (several
  // commits in one frame make one write). Elsewhere files are on disk already: nothing to do.
  static void committed();

 private:
  static std::filesystem::path choose(const std::filesystem::path& override);
};

}  // namespace platform
