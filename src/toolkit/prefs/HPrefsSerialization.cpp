#include "toolkit/prefs/HPrefsSerialization.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/storage/AsideFile.h"
#include "platform/storage/DataFolder.h"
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

// Reads the three maps of a file's text in their order, each stored as soon as it is read (into
// nothing where the pointer is null); the first bad piece throws HPrefsLoadError.
void readMaps(const std::string& text, const std::string& source,
              std::map<std::string, std::string>* strings,
              std::map<std::string, std::int32_t>* ints, std::map<std::string, float>* floats) {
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

  const auto read = [&](std::size_t i, const char* what, auto parse, auto* into) {
    if (i >= pieces.size())
      badFile(source, std::to_string(pieces.size()) + " pieces where three are needed");
    try {
      auto map = parse(pieces[i]);
      if (into) *into = std::move(map);
    } catch (const std::runtime_error& e) {
      badFile(source, std::string(what) + ": " + e.what());
    }
  };
  read(0, "text values", JsonMapReader::readStrings, strings);
  read(1, "integer values", JsonMapReader::readInts, ints);
  read(2, "float values", JsonMapReader::readFloats, floats);
}

// Why an existing file cannot be read as a stored file, or nothing when it can.
std::optional<std::string> unreadable(const std::filesystem::path& file) {
  try {
    readMaps(readWholeFile(file), file.string(), nullptr, nullptr, nullptr);
  } catch (const std::runtime_error& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace

void HPrefsSerialization::SetPersistentDataPath(const std::filesystem::path& persistentDataPath) {
  path_ = persistentDataPath.empty() ? std::filesystem::path() : persistentDataPath / "Data";
}

std::filesystem::path HPrefsSerialization::_path() {
  return path_.empty() ? platform::DataFolder::persistent() / "Data" : path_;
}

void HPrefsSerialization::resolve(const std::string& filePath, const std::string& folderPath,
                                  std::filesystem::path& file, std::filesystem::path& folder) {
  if (filePath == kDefault) {
    folder = _path();
    file = folder / dataFileName;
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
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    if (const std::optional<std::string> why = unreadable(file)) {
      std::filesystem::path aside;
      try {
        aside = platform::AsideFile::move(file);
      } catch (const std::system_error& e) {
        throw std::runtime_error(*why + "; not saved over it: " + e.what());
      }
      std::fprintf(stderr, "%s; moved it to '%s' before saving\n", why->c_str(),
                   aside.string().c_str());
    }
  }
  AtomicFile::write(file, BuildFileText());
}

void HPrefsSerialization::LoadDataFromFile(const std::string& filePath,
                                           const std::string& folderPath) {
  std::filesystem::path file, folder;
  resolve(filePath, folderPath, file, folder);
  CreatePath(folder);
  if (!std::filesystem::exists(file)) return;
  try {
    LoadFromFileText(readWholeFile(file), file.string());
  } catch (const HPrefsLoadError& e) {
    // Kept for recovery by hand: the next save writes a fresh file in its place.
    std::string where;
    try {
      where = "moved it to '" + platform::AsideFile::move(file).string() + "'";
    } catch (const std::system_error& moveError) {
      where = moveError.what();
    }
    throw HPrefsLoadError(std::string(e.what()) + "; " + where);
  }
}

void HPrefsSerialization::LoadFromFileText(const std::string& text, const std::string& source) {
  // Each map is replaced as soon as its piece is read, so a later bad piece leaves the earlier
  // maps replaced and the rest as they were.
  readMaps(text, source, &stringData, &intData, &floatData);
}

}  // namespace HomeTools::HPrefs
