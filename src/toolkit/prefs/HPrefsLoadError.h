#pragma once
// A stored key-value file that cannot be read: not Base64, a piece that is not the JSON map it
// should be, or fewer than three pieces. The message names the file and what is wrong.

#include <stdexcept>
#include <string>

namespace HomeTools::HPrefs {

class HPrefsLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace HomeTools::HPrefs
