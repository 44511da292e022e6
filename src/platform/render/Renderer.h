#pragma once
// The drawing module. With a window it draws, every frame, the main camera's view of the scene
// (mesh renderers, lights, particle systems, lines, sprites, lens flares, render settings) and
// its 2D overlays in its draw hook; modules after it may draw too (the UI paints through
// painter() in its own draw hook); at the end of the frame it writes requested screenshots and
// shows the frame. Headless it makes no window and draws nothing, but particle systems still
// simulate, so game state is the same either way.
//
//   engine.addModule<Renderer>(RendererOptions{...});    // before the first scene (the harness)
//   Renderer::of(engine).requestScreenshot("shot.png");  // written after the next draw
//   Renderer::of(engine).addOverlay(10, [](Painter2D& p, glm::ivec2 screen) {...});

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/ComponentList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Window.h"

namespace platform {

class Engine;
class GpuMesh;
class LensFlare;
class Light;
class LineRenderer;
class MeshRenderer;
class Painter2D;
class ParticleSimulation;
class ParticleSystem;
class RenderSettings;
class SceneRenderer;
class SpriteRenderer;

struct RendererOptions {
  bool headless = true;  // no window, nothing drawn
  WindowOptions window;
  int quality = 2;  // 1..3
};

class Renderer : public EngineModule {
 public:
  using Overlay = std::function<void(Painter2D&, glm::ivec2 screen)>;

  // Opens the window unless headless; throws WindowError when it cannot, ShaderError when a
  // shader does not build.
  Renderer(Engine& engine, RendererOptions options = {});
  ~Renderer() override;

  // The engine's renderer, added headless on first use when the harness did not add one.
  static Renderer& of(Engine& engine);

  bool headless() const { return !window_; }
  Window* window() const { return window_.get(); }
  Painter2D* painter() const { return painter_.get(); }  // nullptr when headless
  FontLibrary& fonts() { return fonts_; }
  MeshLibrary& meshes() { return meshes_; }

  void setQuality(int level);
  const QualitySettings& quality() const { return quality_; }

  // Writes a PNG of the next drawn frame (after the overlays). Headless: logs that it is skipped.
  void requestScreenshot(const std::string& path);
  // Draws after the 3D frame, in ascending order; returns an id for removeOverlay.
  int addOverlay(int order, Overlay overlay);
  void removeOverlay(int id);

  // Draw calls and triangles of the last drawn frame (3D and 2D).
  const RenderStats& lastFrameStats() const { return lastStats_; }
  // A texture by content-relative path (cached; nullptr headless or when it cannot be read,
  // with one log line).
  const Texture* texture(const std::string& path);
  uint64_t nextEffectSeed() { return effectSeed_++; }

  // Registration by the components (when enabled / disabled).
  void add(MeshRenderer& c);
  void remove(MeshRenderer& c);
  void add(Light& c);
  void remove(Light& c);
  void add(ParticleSystem& c);
  void remove(ParticleSystem& c);
  void add(LineRenderer& c);
  void remove(LineRenderer& c);
  void add(SpriteRenderer& c);
  void remove(SpriteRenderer& c);
  void add(LensFlare& c);
  void remove(LensFlare& c);
  void add(RenderSettings& c);
  void remove(RenderSettings& c);

  // Builds what would be drawn this frame from the scene (also headless; tests read it).
  const RenderFrame& buildFrame();

  // EngineModule
  void beginFrame() override;
  void animate(float dt) override;
  void draw() override;
  void endFrame() override;

 private:
  const GpuMesh* gpuMesh(MeshRenderer& renderer);
  const Material* material(MeshRenderer& renderer);
  const Material* findMaterial(const MeshRenderer& renderer, Material wanted);
  void writeScreenshots();
  // Uploads what the loaded scenes will draw (meshes, materials, textures of sprites and
  // particles, inactive objects included), so no later frame pays for a first use.
  void prepareScenes();
  // Draws, before the frame, one invisible item of every kind the loaded scenes may draw (each
  // material, each texture of sprites and particles, lines, flares, ground shadows) through the
  // scene renderer's own paths: a driver that compiles shader variants on first use (Mesa's
  // software one: 20-100 ms each) does it now rather than in the frame that first shows one.
  // The frame's own drawing clears and covers all of it.
  void warmUp(glm::ivec2 screen);

  Engine& engine_;
  RendererOptions options_;
  QualitySettings quality_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  std::unique_ptr<Painter2D> painter_;
  FontLibrary fonts_;
  MeshLibrary meshes_;
  RenderFrame frame_;
  RenderStats lastStats_;
  uint64_t effectSeed_;

  ComponentList<MeshRenderer> meshRenderers_;
  ComponentList<Light> lights_;
  ComponentList<ParticleSystem> particleSystems_;
  ComponentList<LineRenderer> lines_;
  ComponentList<SpriteRenderer> sprites_;
  ComponentList<LensFlare> flares_;
  ComponentList<RenderSettings> settings_;

  std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> namedMeshes_;
  // Mesh names as renderers give them, to what they resolved (a piece of a shard set draws from
  // the set's mesh); looked up by the name's characters.
  struct ResolvedName {
    const GpuMesh* mesh;
    int part;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, ResolvedName, NameHash, std::equal_to<>> resolvedNames_;
  struct CodeMesh {
    std::weak_ptr<const MeshData> data;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const MeshData*, CodeMesh> codeMeshes_;
  std::vector<std::pair<Material, std::unique_ptr<Material>>> materials_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;

  struct OverlayEntry {
    int id;
    int order;
    std::shared_ptr<const Overlay> draw;  // shared: kept alive while it draws, copied freely
  };
  std::vector<OverlayEntry> overlays_;
  std::vector<int> overlayIds_;                             // scratch of draw()
  std::vector<std::pair<float, RenderLight>> pointLights_;  // scratch of buildFrame()
  int nextOverlayId_ = 1;
  std::vector<std::string> screenshots_;
  std::size_t preparedScenes_ = 0;  // scene loads seen (the engine's scene history)
  bool warmUpDue_ = false;
  // What prepareScenes found in the loaded scenes: textures of sprites and particles, and the
  // kinds of item there are.
  std::vector<const Texture*> warmTextures_;
  bool haveSprites_ = false, haveParticles_ = false, haveLines_ = false, haveFlares_ = false;
  std::unique_ptr<ParticleSimulation> warmParticleStore_;
};

}  // namespace platform
