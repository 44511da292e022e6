/*
 * Builds the exceptions clip and curve readers throw, joining field and complaint with a colon,
 * plus bounded value previews.
 */
#include "platform/anim/AnimJson.h"

#include <stdexcept>

#include "platform/core/ContentJson.h"

namespace platform::anim_json {

void fail(const std::string& field, const std::string& what) {
  throw std::invalid_argument(field + ": " + what);
}

std::string shown(const nlohmann::json& value) {
  return jsonPreview(value);
}

}  // namespace platform::anim_json
