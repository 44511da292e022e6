#pragma once
// The toolkit's own key-value store on disk: three in-memory maps (text, integer and float values,
// separate name spaces) written to one file, "<persistent data folder>/Data/data".
//
// File format: J = S + "*" + I + "*" + F, where S, I and F are the compact JSON objects of the
// three maps (floats in the shortest form that reads back as the same 32-bit float, with ".0"
// when it has neither a point nor an exponent); the file is the Base64 of J's UTF-8 bytes and one
// line feed. A "*" inside a key or text value is written as the JSON escape \u002a, so it never
// splits the file. Floats that are not finite have no JSON form and are left out of the file.
//
// Saves replace the file atomically (see AtomicFile). A file that cannot be read is never
// overwritten: a load that fails on it, or a save about to replace it, first moves it aside
// ("data.corrupt-<time>", see platform::AsideFile). Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace HomeTools::HPrefs {

class HPrefsSerialization {
 public:
  static inline std::string dataFileName = "data";
  static inline std::map<std::string, std::string> stringData;
  static inline std::map<std::string, std::int32_t> intData;
  static inline std::map<std::string, float> floatData;

  // Where the default file lives: "<persistent data folder>/Data". The looker sets the folder
  // from its engine's data folder; until then (or after an empty path) it is the app's
  // persistent data folder, the one the program chose for its engine (platform::DataFolder).
  static void SetPersistentDataPath(const std::filesystem::path& persistentDataPath);
  static std::filesystem::path _path();
  static std::filesystem::path _filePath() { return _path() / dataFileName; }

  // Writes the three maps to filePath ("default": the default file), creating folderPath (the
  // default folder with "default") if missing. An existing file that cannot be read is moved
  // aside first (with a line on stderr); when it cannot be moved, nothing is written and the
  // error throws, as file system errors do.
  static void SaveDataToFile(const std::string& filePath, const std::string& folderPath);
  // Replaces the maps from the file, if it exists: strings from piece 0, integers from piece 1,
  // floats from piece 2, in that order. A bad file is moved aside and throws HPrefsLoadError
  // (saying where it went); maps already replaced keep their new content, the others are left as
  // they were.
  static void LoadDataFromFile(const std::string& filePath, const std::string& folderPath);
  static void CreatePath(const std::filesystem::path& path);

  // The text of J for the current maps, and the file's whole text.
  static std::string BuildJson();
  static std::string BuildFileText();
  // Replaces the maps from a file's text as LoadDataFromFile does; `source` names it in errors.
  static void LoadFromFileText(const std::string& text, const std::string& source);
  // Float text of the file format (shortest round trip, ".0" for whole numbers).
  static std::string FloatText(float value);

 private:
  static void resolve(const std::string& filePath, const std::string& folderPath,
                      std::filesystem::path& file, std::filesystem::path& folder);

  static inline std::filesystem::path path_;
};

}  // namespace HomeTools::HPrefs
