#pragma once
// Resource paths of the templates the game's code instantiates by path.

#include <string_view>

namespace names::resource {

inline constexpr std::string_view RateAppPanel = "Prefabs/rate app panel";

}  // namespace names::resource
