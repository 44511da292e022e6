/*
 * Decides whether one source file may include another, by reducing both to folder names and
 * looking the pair up in a table of rules. addRule fills the table and must run before check,
 * which maps the file and the include target to folders and returns either nothing or a full
 * sentence of complaint. An empty folder name means the path is outside the map, and such includes
 * pass.
 */
#include "IncludeMap.h"

#include <stdexcept>

namespace includemap {

namespace {

// Empty pieces are dropped, so "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> split(std::string_view text, char by) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t at = text.find(by, from);
    const std::string_view piece =
        text.substr(from, at == std::string_view::npos ? text.npos : at - from);
    if (!piece.empty()) out.emplace_back(piece);
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return out;
}

// The slash matters: the bare name "platform" is a wildcard in rules, not a folder, and does not
// match.
bool isEngine(const std::string& folder) {
  return folder.starts_with("platform/");
}

// The engine's own tests may use every engine folder, never game code.
bool isEngineOrItsTests(const std::string& folder) {
  return isEngine(folder) || folder == "tests/platform";
}

// "platform/core" for src/platform/core/..., "run" for src/run/...; `parts` starts inside src/.
std::string srcFolder(const std::vector<std::string>& parts) {
  if (parts.size() < 2) return {};  // a file directly in src/
  // A file directly in src/platform/ belongs to no engine folder, hence the minimum of three
  // parts.
  if (parts[0] == "platform") return parts.size() < 3 ? std::string() : "platform/" + parts[1];
  return parts[0];
}

std::vector<std::string> partsOf(const std::filesystem::path& path) {
  std::vector<std::string> parts;
  for (const auto& p : path) parts.push_back(p.string());
  return parts;
}

}  // namespace

void IncludeMap::addRule(std::string_view rule) {
  const std::size_t eq = rule.find('=');
  // An empty right side is accepted: "names=" puts the folder on the map with nothing allowed.
  if (eq == std::string_view::npos || eq == 0)
    throw std::invalid_argument("bad rule '" + std::string(rule) + "': want folder=folder,...");
  const std::string from(rule.substr(0, eq));
  // Assigns, so a second rule for the same folder replaces the first.
  allowed_[from] = split(rule.substr(eq + 1), ',');
  // Keeps the first path part, "platform" for "platform/core". folderOfInclude uses this set to
  // tell project includes from library headers; tools and tests lie outside src/ and stay out of
  // it.
  if (from != "tools" && !from.starts_with("tests/")) srcRoots_.insert(split(from, '/').front());
}

// Paths are relative to the project root: "src/platform/core/X.h" gives "platform/core", and
// everything below tools/ is one folder. Tests other than those in tests/platform give an empty
// name and so are not restricted.
std::string IncludeMap::folderOfFile(const std::filesystem::path& relative) {
  std::vector<std::string> parts = partsOf(relative.lexically_normal());
  if (parts.size() < 2) return {};
  const std::string top = parts[0];
  parts.erase(parts.begin());
  if (top == "src") return srcFolder(parts);
  if (top == "tools") return "tools";
  if (top == "tests" && parts.size() >= 2 && parts[0] == "platform") return "tests/platform";
  return {};
}

std::string IncludeMap::folderOfInclude(const std::filesystem::path& relativeFile,
                                        const Include& include) const {
  const std::filesystem::path target(include.target);
  if (include.target.starts_with(".")) {
    // Relative to the including file: only what lands in src/ counts.
    const std::filesystem::path resolved = (relativeFile.parent_path() / target).lexically_normal();
    std::vector<std::string> parts = partsOf(resolved);
    if (parts.empty() || parts[0] != "src") return {};
    parts.erase(parts.begin());
    return srcFolder(parts);
  }
  const std::vector<std::string> parts = partsOf(target.lexically_normal());
  if (parts.empty() || !srcRoots_.contains(parts[0])) return {};
  return srcFolder(parts);
}

// Rules are not followed onward: if run lists toolkit and toolkit lists platform, run still may
// not include platform. A folder may include itself even without a rule.
bool IncludeMap::allows(const std::string& from, const std::string& to) const {
  if (from == to) return true;
  const auto it = allowed_.find(from);
  if (it == allowed_.end()) return false;
  for (const std::string& a : it->second) {
    if (a == to || (a == "platform" && isEngine(to))) return true;
  }
  return false;
}

std::string IncludeMap::allowedText(const std::string& from) const {
  std::string text;
  const auto it = allowed_.find(from);
  if (it == allowed_.end()) return text;
  for (const std::string& a : it->second) {
    if (a == from) continue;
    if (!text.empty()) text += ", ";
    text += a;
  }
  return text.empty() ? "nothing outside itself" : text;
}

std::optional<std::string> IncludeMap::check(const std::filesystem::path& relativeFile,
                                             const Include& include) const {
  const std::string from = folderOfFile(relativeFile);
  const std::string to = folderOfInclude(relativeFile, include);
  if (from.empty() || to.empty() || allows(from, to)) return std::nullopt;

  // The reasons below are tried in order and the first match wins, so a folder missing from the
  // map is reported before any layering rule. app is tested before the map lookup of the target,
  // and the last branch takes what is left.
  const std::string what = from + " includes " + to;
  std::string why;
  if (!knows(from)) {
    why = from + " is not on the library map (add it to the map in CMakeLists.txt)";
  } else if (to == "app") {
    why = "nothing includes app: it is on top (only the executable, tests and benchmarks use it)";
  } else if (!knows(to)) {
    why = to + " is not on the library map (add it to the map in CMakeLists.txt)";
  } else if (isEngineOrItsTests(from) && !isEngine(to)) {
    why = "the engine layer never includes game code";
  } else if (isEngine(from)) {
    why = "an engine folder uses only the folders the map in CMakeLists.txt gives it";
  } else if (from == "tools") {
    why = "tools use the engine, the names and the game libraries, never app";
  } else {
    why = "the game's libraries go one way: menu -> course -> run -> toolkit -> platform";
  }
  return what + ": " + why + "; " + from + " may include " + allowedText(from);
}

}  // namespace includemap
