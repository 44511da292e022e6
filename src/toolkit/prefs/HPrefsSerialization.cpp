#include "toolkit/prefs/HPrefsSerialization.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "toolkit/other/Base64.h"
#include "toolkit/prefs/AtomicFile.h"
#include "toolkit/prefs/HPrefsLoadError.h"
#include "toolkit/prefs/JsonMapReader.h"

namespace HomeTools::HPrefs {

namespace {

using Json = nlohmann::json;

constexpr const char* kDefault = "default";

// Compact JSON, invalid UTF-8 replaced (so one bad key never stops every save), and "*" escaped
// so that it can only ever appear in J as the separator.
std::string compact(const Json& j) {
  const std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '*') {
      out += "\\u002a";
    } else {
      out += c;
    }
  }
  return out;
}

std::string floatsJson(const std::map<std::string, float>& floats) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : floats) {
    if (!std::isfinite(value)) continue;
    if (!first) out += ',';
    first = false;
    out += compact(Json(key));
    out += ':';
    out += HPrefsSerialization::FloatText(value);
  }
  out += '}';
  return out;
}

std::string readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("HPrefs: cannot open '" + file.string() + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("HPrefs: cannot read '" + file.string() + "'");
  return text.str();
}

[[noreturn]] void badFile(const std::string& source, const std::string& what) {
  throw HPrefsLoadError("HPrefs: bad file '" + source + "': " + what);
}

}  // namespace

void HPrefsSerialization::SetPersistentDataPath(const std::filesystem::path& persistentDataPath) {
  path_ = persistentDataPath.empty() ? std::filesystem::path() : persistentDataPath / "Data";
}

void HPrefsSerialization::resolve(const std::string& filePath, const std::string& folderPath,
                                  std::filesystem::path& file, std::filesystem::path& folder) {
  if (filePath == kDefault) {
    if (path_.empty())
      throw std::runtime_error("HPrefs: the persistent data folder is not known yet");
    file = _filePath();
    folder = path_;
  } else {
    file = filePath;
    folder = folderPath;
  }
}

void HPrefsSerialization::CreatePath(const std::filesystem::path& path) {
  if (path.empty()) return;
  std::filesystem::create_directories(path);
}

std::string HPrefsSerialization::FloatText(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find_first_of(".eE") == std::string::npos && std::isfinite(value)) text += ".0";
  return text;
}

std::string HPrefsSerialization::BuildJson() {
  return compact(Json(stringData)) + "*" + compact(Json(intData)) + "*" + floatsJson(floatData);
}

std::string HPrefsSerialization::BuildFileText() {
  return Other::Base64::encode(BuildJson()) + "\n";
}

void HPrefsSerialization::SaveDataToFile(const std::string& filePath,
                                         const std::string& folderPath) {
  std::filesystem::path file, folder;
  resolve(filePath, folderPath, file, folder);
  CreatePath(folder);
  AtomicFile::write(file, BuildFileText());
}

void HPrefsSerialization::LoadDataFromFile(const std::string& filePath,
                                           const std::string& folderPath) {
  std::filesystem::path file, folder;
  resolve(filePath, folderPath, file, folder);
  CreatePath(folder);
  if (!std::filesystem::exists(file)) return;
  LoadFromFileText(readWholeFile(file), file.string());
}

void HPrefsSerialization::LoadFromFileText(const std::string& text, const std::string& source) {
  const std::optional<std::string> json = Other::Base64::decode(text);
  if (!json) badFile(source, "not Base64");

  // Every "*" is a separator; empty pieces count.
  std::vector<std::string_view> pieces;
  const std::string_view all(*json);
  std::size_t from = 0;
  for (;;) {
    const std::size_t star = all.find('*', from);
    pieces.push_back(all.substr(from, star == std::string_view::npos ? all.npos : star - from));
    if (star == std::string_view::npos) break;
    from = star + 1;
    if (pieces.size() == 3) break;  // pieces after the third are ignored
  }

  // Each map is replaced as soon as its piece is read, so a later bad piece leaves the earlier
  // maps replaced and the rest as they were.
  const auto replace = [&](std::size_t i, const char* what, auto read) {
    if (i >= pieces.size())
      badFile(source, std::to_string(pieces.size()) + " pieces where three are needed");
    try {
      read(pieces[i]);
    } catch (const std::runtime_error& e) {
      badFile(source, std::string(what) + ": " + e.what());
    }
  };
  replace(0, "text values", [](std::string_view p) { stringData = JsonMapReader::readStrings(p); });
  replace(1, "integer values", [](std::string_view p) { intData = JsonMapReader::readInts(p); });
  replace(2, "float values", [](std::string_view p) { floatData = JsonMapReader::readFloats(p); });
}

}  // namespace HomeTools::HPrefs
