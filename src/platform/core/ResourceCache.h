#pragma once
// Resources read from content files (clips, sounds), loaded once per file and shared read-only,
// and the shape of a content field that names one: null for none, or its path or name.

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/FieldTraits.h"

namespace platform {

template <class T>
class ResourceCache {
 public:
  // The resource of that file: load(file) on first use, the cached one after. Any failure is a
  // ContentError (nothing is cached for it, so a fixed file loads next time).
  template <class Load>
  std::shared_ptr<const T> get(const std::filesystem::path& file, Load&& load) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    std::shared_ptr<const T> loaded;
    try {
      loaded = std::make_shared<const T>(load(file));
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      throw ContentError(e.what());
    }
    cache_.emplace(file, loaded);
    return loaded;
  }
  void clear() { cache_.clear(); }

 private:
  std::map<std::filesystem::path, std::shared_ptr<const T>> cache_;
};

// Reads a field naming a resource: null clears it, a string is loaded by load(text) (whose
// ContentError is reported at the field), anything else is refused as not `what`.
template <class T, class Load>
void readResourceField(const Json& json, std::shared_ptr<const T>& out, LoadContext& ctx,
                       const char* what, Load&& load) {
  if (json.is_null()) {
    out.reset();
    return;
  }
  if (!json.is_string()) {
    ctx.fail(std::string("expected ") + what + " (a string), got " + jsonTypeName(json));
  }
  try {
    out = load(json.get_ref<const std::string&>());
  } catch (const ContentError& e) {
    ctx.fail(e.what());
  }
}

// The content form of a resource field: its content path, or its name when built in code.
template <class T>
Json resourceFieldJson(const std::shared_ptr<const T>& resource) {
  if (!resource) return nullptr;
  return resource->resourcePath().empty() ? resource->name() : resource->resourcePath();
}

}  // namespace platform
