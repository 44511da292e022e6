#include "platform/storage/DataFolder.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// (JavaScript: not for clang-format)
// clang-format off
EM_JS(void, shardline_page_sync_data, (), {
  if (Module['shardlineSyncData']) Module['shardlineSyncData']();
});
// clang-format on
#endif

namespace platform {

namespace {

bool ensureDirectory(const std::filesystem::path& dir, std::error_code& ec) {
  ec.clear();
  std::filesystem::create_directories(dir, ec);
  return !ec && std::filesystem::is_directory(dir, ec);
}

std::filesystem::path prefPath() {
  // Needs no SDL_Init; SDL creates the folder.
  struct SdlFree {
    void operator()(char* p) const { SDL_free(p); }
  };
  std::unique_ptr<char, SdlFree> path(SDL_GetPrefPath("", "shardline"));
  return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

// What resolve() chose last: one app, one persistent data folder per process.
std::filesystem::path& chosen() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path homeDataPath() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return std::filesystem::path(home) / ".local" / "share" / "shardline";
}

}  // namespace

std::filesystem::path DataFolder::resolve(const std::filesystem::path& override) {
  std::filesystem::path folder = choose(override);
  chosen() = folder;
  return folder;
}

std::filesystem::path DataFolder::persistent() {
  if (chosen().empty()) resolve({});
  return chosen();
}

std::filesystem::path DataFolder::choose(const std::filesystem::path& override) {
  std::error_code ec;
  if (!override.empty()) {
    std::filesystem::path dir = std::filesystem::absolute(override, ec);
    if (ec) dir = override;
    if (!ensureDirectory(dir, ec)) {
      throw std::runtime_error("data folder " + dir.string() + ": cannot create it" +
                               (ec ? ": " + ec.message() : std::string(" (not a directory)")));
    }
    return dir;
  }
  for (const std::filesystem::path& candidate : {prefPath(), homeDataPath()}) {
    if (candidate.empty()) continue;
    // SDL's path ends in a separator; drop it so file names join cleanly.
    std::filesystem::path dir = candidate.lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();
    if (ensureDirectory(dir, ec)) return dir;
  }
  std::filesystem::path dir = std::filesystem::absolute("shardline-data", ec);
  if (ec) dir = "shardline-data";
  ensureDirectory(dir, ec);  // If this fails too, the settings store logs it and runs unsaved.
  return dir;
}

void DataFolder::committed() {
#ifdef __EMSCRIPTEN__
  shardline_page_sync_data();
#endif
}

std::filesystem::path DataFolder::settingsFile(const std::filesystem::path& folder) {
  return folder / "settings.db";
}

}  // namespace platform
