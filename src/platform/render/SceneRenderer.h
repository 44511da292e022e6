#pragma once
// Draws a RenderFrame with OpenGL: gradient sky, opaque meshes batched by mesh and material (one
// instanced draw per batch), then transparent meshes (glass) back to front, sprites, lines,
// particles and lens flares, with hemisphere ambient, up to four lights and distance fog. The
// quality level picks the resolution scale and multisampling of the 3D frame.

#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "platform/render/EffectTextures.h"
#include "platform/render/GlObjects.h"
#include "platform/render/GlTarget.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

struct Particle;

class SceneRenderer {
 public:
  // Needs a current context of that target; throws ShaderError if a shader does not build.
  explicit SceneRenderer(GlTarget target);

  void setQuality(const QualitySettings& quality) { quality_ = quality; }
  const QualitySettings& quality() const { return quality_; }

  // Draws the frame over the whole screen framebuffer (size in pixels). Stats accumulate until
  // resetStats() (the Renderer module resets them once per frame).
  void render(const RenderFrame& frame, glm::ivec2 screen);
  const RenderStats& stats() const { return stats_; }
  void resetStats() { stats_.reset(); }
  const EffectTextures& textures() const { return textures_; }

 private:
  struct Batch {
    const GpuMesh* mesh;
    const Material* material;
    size_t first;  // into instanceOrder_
    size_t count;
    float distance;
  };
  struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  void setCommonUniforms(const ShaderProgram& program, const RenderFrame& frame) const;
  void drawSky(const RenderFrame& frame);
  void buildBatches(const RenderFrame& frame);
  void drawBatches(const RenderFrame& frame, bool transparent);
  void drawGroundShadows(const RenderFrame& frame);
  void drawSprites(const RenderFrame& frame);
  void drawLines(const RenderFrame& frame);
  void drawParticles(const RenderFrame& frame);
  void drawFlares(const RenderFrame& frame, glm::ivec2 size);
  // Uploads quad vertices and draws them as triangles (6 per quad, already expanded).
  void drawQuadVertices(const std::vector<QuadVertex>& vertices, size_t first, size_t count);

  QualitySettings quality_ = QualitySettings::forLevel(2);
  RenderStats stats_;
  EffectTextures textures_;
  OffscreenTarget offscreen_;

  ShaderProgram meshProgram_;
  ShaderProgram skyProgram_;
  ShaderProgram particleProgram_;
  ShaderProgram quadProgram_;

  GlVertexArray emptyArray_;  // the sky's full-screen triangle needs no attributes
  GlBuffer instanceBuffer_;
  std::vector<float> instanceData_;
  std::vector<size_t> instanceOrder_;
  std::vector<Batch> batches_;

  GlVertexArray particleArray_;
  GlBuffer particleCorners_;
  GlBuffer particleInstances_;
  std::vector<float> particleData_;

  GlVertexArray quadArray_;
  GlBuffer quadBuffer_;
  std::vector<QuadVertex> quadVertices_;

  // Scratch lists kept between frames so drawing allocates nothing once they have grown.
  // Particles of consecutive emitters with one texture: one instanced draw.
  struct ParticleRun {
    const Texture* texture;
    size_t first;       // instance
    size_t count;       // instances
    size_t firstModel;  // into particleModels_
    size_t models;      // emitter-to-world matrices of the run (the first is the identity)
  };
  std::vector<size_t> spriteOrder_;
  std::vector<QuadVertex> lineStrip_;
  std::vector<ParticleRun> particleRuns_;
  std::vector<glm::mat4> particleModels_;
  std::vector<std::pair<float, const Particle*>> particleOrder_;
  std::vector<QuadVertex> flareGlows_;
  std::vector<QuadVertex> flareRings_;
};

}  // namespace platform
