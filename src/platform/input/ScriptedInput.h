#pragma once
// A list of scripted finger steps read from the harness's --input file (docs/input-format.md),
// played back by Input at their times. The parser checks the whole file up front and names the
// file and the entry of the first problem.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/ScriptedTouch.h"

namespace platform {

class ScriptedInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedInput {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptedTouch> steps);

  // Reads a file; throws ScriptedInputError starting with the file's name.
  static ScriptedInput load(const std::filesystem::path& file);
  // Parses JSON text; `name` starts every error message.
  static ScriptedInput parse(const std::string& text, const std::string& name);
  static ScriptedInput fromJson(const nlohmann::json& json, const std::string& name);

  const std::vector<ScriptedTouch>& steps() const { return steps_; }
  // The steps due at `time` (seconds) that were not taken yet, in file order.
  std::vector<ScriptedTouch> takeDue(double time);
  bool finished() const { return next_ >= steps_.size(); }

 private:
  std::vector<ScriptedTouch> steps_;
  std::size_t next_ = 0;
};

}  // namespace platform
