#pragma once
// What the clip and curve readers share: errors are std::invalid_argument whose message starts
// with the offending field ("tracks[1].curve.keys[0]: ..."), and values are quoted in a bounded
// preview (a file may hold a huge one).

#include <string>

#include <nlohmann/json.hpp>

namespace platform::anim_json {

[[noreturn]] void fail(const std::string& field, const std::string& what);
// The value as a message may quote it.
std::string shown(const nlohmann::json& value);

}  // namespace platform::anim_json
