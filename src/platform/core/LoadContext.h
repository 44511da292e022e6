#pragma once
// What a field reader needs while a content file is being loaded: where it is (for error
// messages), object ids (references resolve after every object exists) and the content folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"

namespace platform {

class Engine;
class SceneObject;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual Engine& engine() = 0;
  // The object with this id in the file being loaded (valid in deferred calls).
  virtual SceneObject* objectById(const std::string& id) = 0;
  // Runs after every object of the file exists (used to resolve references).
  virtual void defer(std::function<void()> fn) = 0;
  // "file: object 'X': component 'Y': field 'Z'" for the value being read now.
  virtual std::string where() const = 0;
  virtual std::filesystem::path contentRoot() const = 0;
  // The file-wide id of an id written here (ids inside a template instance are scoped to it).
  virtual std::string scopedId(const std::string& id) const { return id; }

  [[noreturn]] void fail(const std::string& what) const {
    throw ContentError(where() + ": " + what);
  }

  // Nested positions inside a field ("[2]", ".x"), shown by where().
  void pushPath(std::string part) { path_.push_back(std::move(part)); }
  void popPath() { path_.pop_back(); }
  std::string nestedPath() const {
    std::string s;
    for (const auto& p : path_) s += p;
    return s;
  }

 private:
  std::vector<std::string> path_;
};

}  // namespace platform
