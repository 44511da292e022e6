#pragma once
// Reading JSON that comes from outside the program (scenes, templates, clips, input scripts): a
// file may be damaged, edited by hand or built to hurt, so parsing refuses what the JSON library
// would accept but the rest of the engine could not survive. Every refusal is a ContentError that
// names the file and where in it.
//
// - Nesting deeper than kMaxContentDepth arrays and objects (code that walks a value recursively,
//   copying, printing or destroying it, would run out of stack on a deep enough file).
// - A key written twice in one object (the library would silently keep the last one).
// - Numbers that do not fit a double (1e400).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Arrays and objects nested inside each other, counting the outermost one. Shipped content uses
// less than 20.
inline constexpr int kMaxContentDepth = 256;

// Parses text; `where` (usually the file's path) starts every message, followed by the line and
// column of the fault or the path of the key inside the file.
nlohmann::json parseContentJson(std::string_view text, const std::string& where);
// Reads and parses a file ("<file>: cannot open the file" when it cannot be read).
nlohmann::json readContentJson(const std::filesystem::path& file);

// A short, bounded view of a value for messages: scalars as JSON (long strings cut), lists and
// objects by their size. Never walks into the value, so any value is safe to show.
std::string jsonPreview(const nlohmann::json& value, std::size_t limit = 40);

}  // namespace platform
