#pragma once
// What the time-budget levels are built from: shapes and lights, the placer of targets,
// obstacles and props (with one numbering per level, so ids stay unique), the sound bank, the
// camera rig with its run controller and shooter, the environment, the blast pool and the
// objects every level holds.

#include <string>
#include <string_view>

#include "Json.h"

namespace levelgen {

inline constexpr int kBlastPool = 6;

Json color(const glm::vec3& c, float a = 1);
Json box(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
         const Json& col, bool collider, const std::string& mesh = "box");
Json glowBox(const std::string& name, const glm::vec3& position, const glm::vec3& scale,
             const glm::vec3& c);
Json pointLight(const std::string& name, const glm::vec3& position, const glm::vec3& c,
                float intensity, float range);
// Invisible colliders under `shell` for a room's floor, walls and (with `ceiling`) ceiling,
// `length` long from the room's start: they hold shards and thrown props; the shapes only draw.
void roomColliders(Json& shell, float halfWidth, float height, float length, bool ceiling);
// Points the named component (at `path` inside a placed template) at the level's sound bank.
Json bankOverride(const std::string& path, const std::string& type);

struct Placer {
  Json objects = Json::array();
  float ceiling = 8;  // the rooms' height (pendulums hang from it)
  int glass = 0, crates = 0, pendulums = 0, pods = 0, boxes = 0, slabs = 0, cubes = 0,
      platforms = 0, pedestals = 0;
};

void pedestal(Placer& s, const glm::vec3& base, float height, const glm::vec3& tint);
// A glass target standing at `base`; returns its id.
std::string glassTarget(Placer& s, const glm::vec3& base, float yaw);
// A deck that slides along x (or turns about y) once the listener comes within 40 units, with a
// glass target riding on it.
void platformTarget(Placer& s, const glm::vec3& position, bool turning);
void crate(Placer& s, const glm::vec3& position, float size);
void pendulum(Placer& s, float z, bool alongZ);
void pod(Placer& s, const glm::vec3& position);
void prop(Placer& s, std::string_view templ, const std::string& name, const glm::vec3& position,
          const glm::vec3& rotation, const glm::vec3& scale, bool bank);

Json soundBank();

// The run of a time-budget level.
struct RunSetup {
  int levelIndex = 0;  // catalogue index: the record keys and the level opened by finishing
  float cameraHeight = 2.4f;
  float halfWidth = 7, height = 8;  // the rooms (the listener spans them)
  glm::vec3 sky{0.02f, 0.03f, 0.06f};
  Json maxSpeed, distanceActivate;
  double speedUp = 0.002;
  int length = 1100;
  int addPyramide = 2, deleteCollision = 5, budget = 30, delObjects = 1;
};
// The player camera's shooting and contact parts: the shooter (over `blasts` pooled blasts
// "blast0"...), the tap relay, the contact sphere, its kinematic body and its own audio source.
void addShooterParts(Json& cam, int blasts);
// The lost-target listener riding just behind the camera, spanning rooms of this size.
Json lostTargetListener(float halfWidth, float height);
// "Parent of Camera" with "Main Camera" (the run controller, the shooter, the tap relay, the
// speed streaks and the lost-target listener).
Json cameraRig(const RunSetup& setup);
Json environment(const glm::vec3& sky, const glm::vec3& ambient, int fogEnd);
// A level's light and air: ambient light, fog and the key light.
struct Look {
  glm::vec3 sky{0.02f, 0.03f, 0.06f}, ambient{0.5f, 0.5f, 0.6f}, ground{0.2f, 0.18f, 0.22f};
  double ambientIntensity = 0.75;
  int fogStart = 28, fogEnd = 115;
  glm::vec3 keyColor{0.85f, 0.9f, 1}, keyRotation{60, -25, 0};
  double keyIntensity = 0.45;
};
Json environment(const Look& look);
Json blastPool();
// The toolkit's holder and the ads module.
Json levelHolders();

}  // namespace levelgen
