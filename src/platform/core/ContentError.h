#pragma once
// Bad content (a scene, template, clip or recipe file): the message names the file, the object
// and the field.

#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
