#pragma once

#include <stdexcept>
#include <string>

namespace soundgen {

// A recipe that cannot be turned into a sound. Names the recipe file and the field at fault
// (as a path such as "layers[2].filters[0].cutoff") so the author can fix it at once.
class RecipeError : public std::runtime_error {
 public:
  RecipeError(const std::string& file, const std::string& field, const std::string& problem);

  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace soundgen
