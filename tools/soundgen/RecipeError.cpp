/*
 * Builds the exception's text before the base class is constructed: file, quoted field, problem;
 * an empty field is left out, giving "file: problem".
 */
#include "RecipeError.h"

namespace soundgen {

namespace {
std::string describe(const std::string& file, const std::string& field,
                     const std::string& problem) {
  std::string text = file;
  if (!field.empty()) text += ": field '" + field + "'";
  return text + ": " + problem;
}
}  // namespace

RecipeError::RecipeError(const std::string& file, const std::string& field,
                         const std::string& problem)
    : std::runtime_error(describe(file, field, problem)), file_(file), field_(field) {}

}  // namespace soundgen
