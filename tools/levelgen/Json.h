#pragma once
// Small builders for the content files' JSON: objects, components, vectors, curves.

#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace levelgen {

using Json = nlohmann::ordered_json;

Json vec(const glm::vec2& v);
Json vec(const glm::vec3& v);
Json vec(const glm::vec4& v);
Json rgba(float r, float g, float b, float a = 1.0f);

// {"name": name} plus id, position, rotation, scale, tag and layer when they differ from the
// defaults.
Json object(const std::string& name, const std::string& id = "");
Json& at(Json& o, const glm::vec3& position);
Json component(const std::string& type);
void add(Json& o, Json component);
void child(Json& o, Json childObject);

// A curve of [time, value] keys (flat tangents), or [time, value, in, out] keys.
Json curve(std::initializer_list<std::initializer_list<float>> keys);

// A template placement.
Json placement(std::string_view templatePath, const std::string& id, const std::string& name,
               const glm::vec3& position);

}  // namespace levelgen
