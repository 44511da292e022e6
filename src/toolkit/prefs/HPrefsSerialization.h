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
// Saves replace the file atomically (see AtomicFile). Main thread only.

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

  // Where the default file lives: "<persistentDataPath>/Data". Set by the looker from the
  // engine's data folder; until then "default" paths fail with an error.
  static void SetPersistentDataPath(const std::filesystem::path& persistentDataPath);
  static const std::filesystem::path& _path() { return path_; }
  static std::filesystem::path _filePath() { return path_ / dataFileName; }

  // Writes the three maps to filePath ("default": the default file), creating folderPath (the
  // default folder with "default") if missing. File system errors throw.
  static void SaveDataToFile(const std::string& filePath, const std::string& folderPath);
  // Replaces the maps from the file, if it exists: strings from piece 0, integers from piece 1,
  // floats from piece 2, in that order. A bad file throws HPrefsLoadError; maps already replaced
  // keep their new content, the others are left as they were.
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
