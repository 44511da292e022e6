#pragma once
// Everything the scene renderer draws in one frame, as plain data: the camera, the environment
// (sky, ambient light, fog), lights, mesh instances, particle emitters, lines, sprites and lens
// flares. The Renderer module fills it from the scene each frame (vectors keep their capacity);
// tests and benchmarks fill it by hand.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace platform {

class GpuMesh;
struct Material;
class ParticleSimulation;
class Texture;

struct RenderCamera {
  glm::mat4 view{1.0f};        // world to camera
  glm::mat4 projection{1.0f};  // camera to clip, depth -1..1
  glm::vec3 position{0.0f};
  bool gradientSky = true;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // used when there is no gradient sky
  glm::vec3 skyTop{0.33f, 0.52f, 0.86f};
  glm::vec3 skyHorizon{0.80f, 0.87f, 0.96f};
  glm::vec3 skyBottom{0.55f, 0.62f, 0.74f};
};

struct RenderEnvironment {
  glm::vec3 ambientSky{0.76f, 0.82f, 0.94f};     // hemisphere light from above
  glm::vec3 ambientGround{0.52f, 0.48f, 0.47f};  // and from below
  float ambientIntensity = 0.9f;
  bool fog = true;
  glm::vec3 fogColor{0.80f, 0.87f, 0.96f};  // usually the sky's horizon colour
  float fogStart = 12.0f;
  float fogEnd = 90.0f;
  // Soft contact shadows on a ground plane under small objects (no shadow maps on phones).
  bool groundShadows = true;
  float groundHeight = 0.0f;
  float shadowStrength = 0.35f;
};

struct RenderLight {
  enum class Type { Directional, Point };
  Type type = Type::Directional;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light shines (directional)
  float range = 10.0f;                     // point lights fade to nothing at this distance
};

struct MeshInstance {
  const GpuMesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};  // multiplies the material colour
  int part = -1;         // of a mesh of several parts, the one to draw (-1: all)
};

struct ParticleEmitterDraw {
  const ParticleSimulation* simulation = nullptr;
  glm::mat4 emitterToWorld{1.0f};    // used for particles simulated in the emitter's space
  const Texture* texture = nullptr;  // nullptr: a soft round dot
  bool additive = false;
};

struct LineStrip {
  std::vector<glm::vec3> points;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
};

struct SpriteInstance {
  const Texture* texture = nullptr;          // nullptr: a plain coloured quad
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top), u1, v1 (bottom)
  glm::mat4 model{1.0f};                     // the quad spans x and y in -size/2..size/2, facing -z
  glm::vec2 size{1.0f};
  glm::vec4 color{1.0f};
};

struct FlareInstance {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f, 0.95f, 0.85f};
  float brightness = 1.0f;
  float size = 0.25f;  // fraction of the screen height at brightness 1
};

struct RenderFrame {
  RenderCamera camera;
  RenderEnvironment environment;
  std::vector<RenderLight> lights;
  std::vector<MeshInstance> meshes;
  std::vector<ParticleEmitterDraw> particles;
  std::vector<LineStrip> lines;
  std::vector<SpriteInstance> sprites;
  std::vector<FlareInstance> flares;
};

}  // namespace platform
