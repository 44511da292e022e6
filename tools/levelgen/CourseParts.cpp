/*
 * Builds the trigger boxes that stream a course and move it back. crossing() makes the bare
 * volume, and seam(), lastSeam() and recentre() each hang one component on it. addSeams() counts
 * the modules already under the root, so it has to run once the list is complete.
 */
#include "CourseParts.h"

#include "names/Layers.h"

namespace levelgen {

Json crossing(const std::string& name, float z, float depth) {
  Json o = object(name);
  o["layer"] = names::layer::IgnoreRay;
  at(o, {0, 4, z});
  Json box = component("BoxCollider");
  box["isTrigger"] = true;
  box["size"] = vec(glm::vec3(14, 8, depth));
  add(o, box);
  return o;
}

Json seam(const std::string& name, float z, const std::string& nextId) {
  Json o = crossing(name, z);
  Json m = component("ModuleActions");
  m["DestroyLast"] = true;
  m["ActivateNext"] = true;
  m["NextModule"] = nextId;
  add(o, m);
  return o;
}

Json lastSeam(const std::string& name, float z, const std::string& roomId) {
  Json o = crossing(name, z);
  Json d = component("DestroyRoom");
  d["ThisRoom"] = roomId;
  d["Last"] = true;
  add(o, d);
  return o;
}

Json recentre(float z, int distance) {
  Json o = crossing("Recentre", z);
  Json t = component("TriggerActions");
  t["Use_rf"] = true;
  t["Distance"] = distance;
  add(o, t);
  return o;
}

// Three rooms 100 long from -10 with depth 30 get a seam at 120 in the first module, which
// switches on module 3, and a last one at 220 in the second, which names module 2 for removal.
// With fewer than two rooms nothing is added.
void addSeams(Json& root, const std::string& idPrefix, float firstZ, float roomLength,
              float depth) {
  const int rooms = static_cast<int>(root["children"].size());
  for (int k = 1; k < rooms; ++k) {
    const float z = firstZ + roomLength * static_cast<float>(k) + depth;
    Json& owner = root["children"][static_cast<std::size_t>(k - 1)];
    const std::string name = "Seam " + std::to_string(k + 1);
    if (k + 1 < rooms)
      child(owner, seam(name, z, idPrefix + std::to_string(k + 2)));
    else
      child(owner, lastSeam(name, z, idPrefix + std::to_string(k)));
  }
}

}  // namespace levelgen
