/*
 * Assembles ordered JSON values for the level builders, so keys come out in the order they are set
 * here. Objects and components start with their identifying keys, and callers then extend them in
 * place through at, add and child.
 */
#include "Json.h"

namespace levelgen {

Json vec(const glm::vec2& v) {
  return Json::array({v.x, v.y});
}
Json vec(const glm::vec3& v) {
  return Json::array({v.x, v.y, v.z});
}
Json vec(const glm::vec4& v) {
  return Json::array({v.x, v.y, v.z, v.w});
}
Json rgba(float r, float g, float b, float a) {
  return Json::array({r, g, b, a});
}

Json object(const std::string& name, const std::string& id) {
  Json o = Json::object();
  if (!id.empty()) o["id"] = id;
  o["name"] = name;
  return o;
}

Json& at(Json& o, const glm::vec3& position) {
  o["position"] = vec(position);
  return o;
}

Json component(const std::string& type) {
  Json c = Json::object();
  c["type"] = type;
  return c;
}

void add(Json& o, Json c) {
  // Indexing a missing key creates a null, which push_back turns into an array, so an object
  // without components has no such key at all.
  o["components"].push_back(std::move(c));
}

void child(Json& o, Json c) {
  o["children"].push_back(std::move(c));
}

Json curve(std::initializer_list<std::initializer_list<float>> keys) {
  Json k = Json::array();
  for (const auto& key : keys) k.push_back(Json(key));
  Json c = Json::object();
  c["keys"] = k;
  return c;
}

Json placement(std::string_view templatePath, const std::string& id, const std::string& name,
               const glm::vec3& position) {
  Json o = Json::object();
  o["template"] = templatePath;
  o["id"] = id;
  o["name"] = name;
  o["position"] = vec(position);
  return o;
}

}  // namespace levelgen
