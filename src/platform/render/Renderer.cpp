/*
 * Collects the registered render components into a RenderFrame, draws it with the overlays, and
 * hands out cached GPU resources. Components come and go through add and remove; animate steps the
 * particle systems, and buildFrame reads the components and the main camera into frame_. With a
 * window, beginFrame prepares newly loaded scenes, draw builds the frame, runs a pending warm-up
 * and draws, and endFrame writes screenshots and swaps, so the hooks must run in that order.
 * Meshes, materials and textures live in caches owned here, and mesh renderers keep raw pointers
 * into them.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Image.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SmallStableSort.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

glm::vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// Decides which renderers share one Material. The order field is left out because findMaterial
// sets it on the stored copy. A new field that changes the drawing must be compared here, or
// materials that differ in it would merge.
bool sameMaterial(const Material& a, const Material& b) {
  return a.shading == b.shading && a.color == b.color && a.texture == b.texture &&
         a.transparent == b.transparent && a.emission == b.emission && a.specular == b.specular &&
         a.smoothness == b.smoothness && a.reflectivity == b.reflectivity &&
         a.doubleSided == b.doubleSided;
}

}  // namespace

// quality_ is built from options_, so options_ must stay declared before it. The effect seed wraps
// in 64 bits and follows from the engine's seed alone; seed 0 gives 1.
Renderer::Renderer(Engine& engine, RendererOptions options)
    : engine_(engine),
      options_(std::move(options)),
      quality_(QualitySettings::forLevel(options_.quality)),
      fonts_(engine.options().contentRoot.string()),
      effectSeed_(engine.options().seed * 0x9E3779B97F4A7C15ull + 1) {
  // Headless leaves the window, scene renderer and painter null, and headless() is judged by the
  // window.
  if (options_.headless) return;
  window_ = std::make_unique<Window>(options_.window);
  // The player sees the window at once: shaders, effect textures and the scene are prepared
  // after this first (black) frame.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  window_->swap();
  sceneRenderer_ = std::make_unique<SceneRenderer>(options_.window.target);
  sceneRenderer_->setQuality(quality_);
  painter_ = std::make_unique<Painter2D>(options_.window.target);
  engine_.setScreenSize(window_->drawableSize());
}

Renderer::~Renderer() {
  // GL objects go before the context that owns them.
  textures_.clear();
  // Materials share ownership of their textures, so a texture is freed only once both caches have
  // let go of it.
  materials_.clear();
  codeMeshes_.clear();
  // These entries point into namedMeshes_, so they go before the meshes do.
  resolvedNames_.clear();
  namedMeshes_.clear();
  painter_.reset();
  sceneRenderer_.reset();
  window_.reset();
}

Renderer& Renderer::of(Engine& engine) {
  if (Renderer* r = engine.module<Renderer>()) return *r;
  return engine.addModule<Renderer>(RendererOptions{});
}

void Renderer::add(MeshRenderer& c) {
  meshRenderers_.add(c);
}
void Renderer::remove(MeshRenderer& c) {
  meshRenderers_.remove(c);
}
void Renderer::add(Light& c) {
  lights_.add(c);
}
void Renderer::remove(Light& c) {
  lights_.remove(c);
}
void Renderer::add(ParticleSystem& c) {
  particleSystems_.add(c);
}
void Renderer::remove(ParticleSystem& c) {
  particleSystems_.remove(c);
}
void Renderer::add(LineRenderer& c) {
  lines_.add(c);
}
void Renderer::remove(LineRenderer& c) {
  lines_.remove(c);
}
void Renderer::add(SpriteRenderer& c) {
  sprites_.add(c);
}
void Renderer::remove(SpriteRenderer& c) {
  sprites_.remove(c);
}
void Renderer::add(LensFlare& c) {
  flares_.add(c);
}
void Renderer::remove(LensFlare& c) {
  flares_.remove(c);
}
void Renderer::add(RenderSettings& c) {
  settings_.add(c);
}
void Renderer::remove(RenderSettings& c) {
  settings_.remove(c);
}

void Renderer::setQuality(int level) {
  // The level is clamped to 1..3. The new particle budget is first passed on by the next animate.
  quality_ = QualitySettings::forLevel(level);
  if (sceneRenderer_) sceneRenderer_->setQuality(quality_);
}

void Renderer::requestScreenshot(const std::string& path) {
  if (headless()) {
    engine_.log().warning("No window (headless): screenshot '" + path + "' skipped");
    return;
  }
  // Only queued here; endFrame writes the file, and several paths may wait for the same frame.
  screenshots_.push_back(path);
}

int Renderer::addOverlay(int order, Overlay overlay) {
  const int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::make_shared<const Overlay>(std::move(overlay))});
  // Stable, so overlays of equal order draw in the order they were added: orders 10, 0, 10 with
  // ids 1, 2, 3 draw as 2, 1, 3.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return id;
}

void Renderer::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

const Texture* Renderer::texture(const std::string& path) {
  if (headless() || path.empty()) return nullptr;
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  std::shared_ptr<Texture> loaded;
  try {
    loaded = Texture::fromFile((engine_.options().contentRoot / path).string());
  } catch (const std::exception& e) {
    engine_.log().error(e.what());  // once: the failure is cached as nullptr
  }
  // A failed load is stored too, so the file is not tried again, even if it turns up later.
  textures_.emplace(path, loaded);
  return loaded.get();
}

// Resolves a renderer's mesh, trying the cheapest way first: what the renderer remembers, then the
// caches, then an upload. Mesh data set by code wins over the mesh name. It also sets part_, which
// buildFrame reads afterwards.
const GpuMesh* Renderer::gpuMesh(MeshRenderer& r) {
  if (const std::shared_ptr<const MeshData>& data = r.meshData()) {
    if (r.gpuMesh_ && r.resolvedData_ == data.get()) return r.gpuMesh_;
    r.part_ = -1;
    CodeMesh& slot = codeMeshes_[data.get()];
    // The key is an address, which a new MeshData may get after an old one is freed. The expired
    // weak pointer reveals that, and the mesh is uploaded anew.
    if (!slot.gpu || slot.data.expired()) {
      slot.data = data;
      slot.gpu = std::make_unique<GpuMesh>(*data);
    }
    r.gpuMesh_ = slot.gpu.get();
    r.resolvedData_ = data.get();
    return r.gpuMesh_;
  }
  // A null resolvedData_ means the remembered mesh came from a name. Comparing that name with the
  // current one notices a renderer whose mesh was changed.
  if (r.gpuMesh_ && !r.resolvedData_ && r.resolvedName_ && *r.resolvedName_ == r.mesh.name) {
    return r.gpuMesh_;
  }
  r.resolvedData_ = nullptr;
  // Every shard of a shattered target is a new renderer: names seen before resolve by one
  // look-up that builds no string.
  if (auto known = resolvedNames_.find(std::string_view(r.mesh.name));
      known != resolvedNames_.end()) {
    // Points at the map's own key, which stays put when an unordered_map rehashes.
    r.resolvedName_ = &known->first;
    r.gpuMesh_ = known->second.mesh;
    r.part_ = known->second.part;
    return r.gpuMesh_;
  }
  r.part_ = -1;
  // The pieces of a shard set share one mesh of the whole set, each instance drawing its own
  // piece, so a broken target is one draw instead of one per piece.
  std::string name = r.mesh.name;
  bool wholeSet = false;
  if (auto set = MeshLibrary::shardSetOf(name)) {
    // The piece itself must exist before the set stands in for it; otherwise the name goes on as
    // it is and is reported as unknown.
    if (meshes_.mesh(name)) {
      // The prefix keeps a whole set apart from the plain names in namedMeshes_. It is four
      // characters long, which substr(4) cuts off again below.
      name = "set:" + set->first;
      r.part_ = set->second;
      wholeSet = true;
    }
  }
  auto it = namedMeshes_.find(name);
  if (it == namedMeshes_.end()) {
    std::shared_ptr<const MeshData> data =
        wholeSet ? meshes_.shardSetMesh(name.substr(4)) : meshes_.mesh(name);
    if (!data) {
      engine_.log().error("MeshRenderer on '" + r.object().name() + "': unknown mesh '" +
                          r.mesh.name + "'");
    }
    // An unknown mesh is stored as null, so later look-ups of the name find that and do not log
    // again.
    it = namedMeshes_.emplace(name, data ? std::make_unique<GpuMesh>(*data) : nullptr).first;
  }
  r.gpuMesh_ = it->second.get();
  // Stores the result under the name the renderer gave, not the set's, so that each piece keeps
  // its own part number.
  r.resolvedName_ =
      &resolvedNames_.emplace(r.mesh.name, ResolvedName{r.gpuMesh_, r.part_}).first->first;
  return r.gpuMesh_;
}

const Material* Renderer::material(MeshRenderer& r) {
  Material wanted = r.material();
  // Most renderers keep their settings: reuse the material found last time.
  if (r.material_ && sameMaterial(r.materialKey_, wanted) && r.materialTexture_ == r.texture.path) {
    return r.material_;
  }
  // The key is taken before findMaterial fills in the texture, so next time it is compared with
  // the same kind of value. The texture path is compared separately for that reason.
  r.materialKey_ = wanted;
  r.materialTexture_ = r.texture.path;
  r.material_ = findMaterial(r, std::move(wanted));
  return r.material_;
}

// Returns the one stored Material for these settings, adding it when none matches. Entries stay
// until the renderer is destroyed, and each Material has its own allocation, so pointers to it
// survive growth of the vector.
const Material* Renderer::findMaterial(const MeshRenderer& r, Material wanted) {
  if (!r.texture.path.empty()) {
    if (const Texture* t = texture(r.texture.path)) {
      // texture() returns a raw pointer, but the material needs shared ownership, so the cache
      // entry is fetched as well. It must exist, since texture() just found or added it.
      wanted.texture = textures_.find(r.texture.path)->second;
      (void)t;
    }
  }
  for (const auto& [key, interned] : materials_) {
    if (sameMaterial(key, wanted)) return interned.get();
  }
  materials_.emplace_back(wanted, std::make_unique<Material>(wanted));
  // Numbers materials by creation: the first gets 1, the next 2.
  materials_.back().second->order = static_cast<std::uint32_t>(materials_.size());
  return materials_.back().second.get();
}

void Renderer::beginFrame() {
  if (!window_) return;
  // Read again each frame, so a resized window reaches the engine before the scene updates.
  engine_.setScreenSize(window_->drawableSize());
  // A change in the history's length means a scene was loaded since the last preparation.
  if (engine_.sceneHistory().size() != preparedScenes_) {
    preparedScenes_ = engine_.sceneHistory().size();
    prepareScenes();
  }
}

void Renderer::prepareScenes() {
  warmTextures_.clear();
  // Starts afresh, so the flags and textures describe the scenes loaded now and not earlier ones.
  haveSprites_ = haveParticles_ = haveLines_ = haveFlares_ = false;
  auto keep = [&](const Texture* t) {
    // Null textures and repeats are dropped; warmUp draws the null case itself.
    if (t && std::find(warmTextures_.begin(), warmTextures_.end(), t) == warmTextures_.end())
      warmTextures_.push_back(t);
  };
  engine_.forEachObject([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
        // Called for what they leave behind: the uploads in the caches and the pointers in the
        // renderer. The results are not needed here.
        if (gpuMesh(*r)) material(*r);
      } else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
        haveSprites_ = true;
        keep(texture(s->sprite.path));
      } else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
        haveParticles_ = true;
        keep(texture(p->texture.path));
      } else if (dynamic_cast<LineRenderer*>(c.get())) {
        haveLines_ = true;
      } else if (dynamic_cast<LensFlare*>(c.get())) {
        haveFlares_ = true;
      }
    }
  });
  // The warm-up needs a camera and a built frame, so it waits for draw().
  warmUpDue_ = true;
}

// Copies camera, environment and lights from frame_, so buildFrame must have run for the present
// camera.
void Renderer::warmUp(glm::ivec2 screen) {
  RenderFrame warm;
  warm.camera = frame_.camera;
  warm.environment = frame_.environment;
  warm.lights = frame_.lights;
  // Everything sits a step in front of the camera, shrunk to (next to) nothing.
  const glm::mat4 cameraToWorld = glm::inverse(warm.camera.view);
  const glm::vec3 front = glm::vec3(cameraToWorld * glm::vec4(0.0f, 0.0f, -2.0f, 1.0f));
  const glm::vec3 ahead = glm::vec3(cameraToWorld * glm::vec4(0.0f, 0.0f, 2.0f, 1.0f));
  // The dot product of this row with a point is the point's clip w, which is positive in front of
  // a perspective camera. With the usual w = -z, the point at z = -2 gives 2, so front is taken.
  // An orthographic w is 1 everywhere, which also picks front.
  const glm::vec4 clipW = glm::row(warm.camera.projection * warm.camera.view, 3);
  const glm::vec3 at = glm::dot(glm::vec4(front, 1.0f), clipW) > 0.0f ? front : ahead;
  glm::mat4 tiny = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(1e-4f));
  const GpuMesh* plain = nullptr;
  const GpuMesh* parted = nullptr;
  for (const auto& [name, mesh] : namedMeshes_) {
    if (!mesh || mesh->indexCount() == 0) continue;
    (mesh->partCount() > 1 ? parted : plain) = mesh.get();
  }
  // With only parted meshes loaded, one stands in for the plain mesh, drawn whole by part -1.
  if (!plain) plain = parted;
  // Every material (each blend, cull and texture kind), and the vertex layout of parted meshes
  // once.
  for (const auto& [key, material] : materials_) {
    if (plain) warm.meshes.push_back({plain, material.get(), tiny, glm::vec4(1.0f), -1});
  }
  if (parted && !materials_.empty()) {
    warm.meshes.push_back({parted, materials_.back().second.get(), tiny, glm::vec4(1.0f), 0});
  }
  if (plain && !materials_.empty()) {
    // One on the ground, so the ground shadows draw too (when the scene has them).
    glm::mat4 grounded = tiny;
    // Column 3 of a model matrix holds its translation, so this moves the item down or up to the
    // ground and leaves x and z.
    grounded[3].y = warm.environment.groundHeight;
    warm.meshes.push_back({plain, materials_.front().second.get(), grounded, glm::vec4(1.0f), -1});
  }
  if (haveParticles_ && !warmParticleStore_) {
    warmParticleStore_ = std::make_unique<ParticleSimulation>(1);
    // Size 0 hides the particle and speed 0 keeps it at its place. The store is made once and used
    // again by later warm-ups.
    warmParticleStore_->settings.startSize = 0.0f;
    warmParticleStore_->settings.startSpeed = 0.0f;
  }
  if (haveParticles_) {
    // Without this, every warm-up would add to the particles of the one before.
    warmParticleStore_->clear();
    warmParticleStore_->emit(1, glm::translate(glm::mat4(1.0f), at), 1);
    warm.particles.push_back({warmParticleStore_.get(), glm::mat4(1.0f), nullptr, false});
    // Sprite and particle textures share one list, so each of them is drawn here and again as a
    // sprite below.
    for (const Texture* t : warmTextures_) {
      warm.particles.push_back({warmParticleStore_.get(), glm::mat4(1.0f), t, false});
    }
  }
  if (haveSprites_) {
    SpriteInstance sprite;
    sprite.model = tiny;
    sprite.size = glm::vec2(0.0f);
    warm.sprites.push_back(sprite);
    for (const Texture* t : warmTextures_) {
      sprite.texture = t;
      warm.sprites.push_back(sprite);
    }
  }
  if (haveLines_) {
    LineStrip line;
    // Two points, the fewest buildFrame accepts for a strip; both at the same place and with width
    // 0, so nothing shows.
    line.points = {at, at};
    line.startWidth = line.endWidth = 0.0f;
    warm.lines.push_back(line);
  }
  if (haveFlares_) warm.flares.push_back({at, glm::vec3(1.0f), 1.0f, 0.0f});
  sceneRenderer_->render(warm, screen);
}

void Renderer::animate(float dt) {
  // Runs headless as well, and needs neither a window nor a built frame.
  particleSystems_.forEach([&](ParticleSystem& p) { p.simulate(dt, quality_.particleBudget); });
}

// Refills frame_ from the scene and returns a reference to it, so the next call overwrites what
// the caller sees. Clearing the vectors keeps their memory; the line strips are handled separately
// further down.
const RenderFrame& Renderer::buildFrame() {
  RenderFrame& f = frame_;
  f.lights.clear();
  f.meshes.clear();
  f.particles.clear();
  f.sprites.clear();
  f.flares.clear();

  // Without a main camera the values of the last one stay in the frame; draw() then skips the 3D
  // part.
  if (Camera* camera = engine_.mainCamera()) {
    RenderCamera& c = f.camera;
    c.view = camera->viewMatrix();
    c.projection = camera->projectionMatrix();
    c.position = camera->transform().position();
    c.gradientSky = camera->gradientSky;
    c.clearColor = camera->backgroundColor.vec();
    c.skyTop = rgb(camera->skyTopColor);
    c.skyHorizon = rgb(camera->skyBottomColor);
    // The camera has just two sky colours, so the part below the horizon is a darker horizon: a
    // channel of 0.5 becomes 0.41.
    c.skyBottom = c.skyHorizon * 0.82f;
  }

  RenderEnvironment& e = f.environment;
  // Back to the defaults each frame, so settings that were disabled leave nothing behind.
  e = RenderEnvironment{};
  // The fog colour when no settings are active or when they follow the sky; only fogUsesSkyColor =
  // false replaces it below.
  e.fogColor = f.camera.gradientSky ? f.camera.skyHorizon : glm::vec3(f.camera.clearColor);
  bool haveSettings = false;
  settings_.forEach([&](RenderSettings& s) {
    // The first settings visited win, and the rest are passed over.
    if (haveSettings) return;
    haveSettings = true;
    e.ambientSky = rgb(s.ambientSkyColor);
    e.ambientGround = rgb(s.ambientGroundColor);
    e.ambientIntensity = s.ambientIntensity;
    e.fog = s.fog;
    if (!s.fogUsesSkyColor) e.fogColor = rgb(s.fogColor);
    e.fogStart = s.fogStart;
    e.fogEnd = s.fogEnd;
    e.groundShadows = s.groundShadows;
    e.groundHeight = s.groundHeight;
    e.shadowStrength = s.shadowStrength;
  });

  // Lights: directional ones first, then the point lights nearest the camera.
  std::vector<std::pair<float, RenderLight>>& points = pointLights_;
  points.clear();
  lights_.forEach([&](Light& l) {
    RenderLight light;
    light.color = rgb(l.color);
    light.intensity = l.intensity;
    light.range = l.range;
    light.position = l.transform().position();
    light.direction = l.transform().forward();
    if (l.type == LightType::Directional) {
      light.type = RenderLight::Type::Directional;
      f.lights.push_back(light);
    } else {
      light.type = RenderLight::Type::Point;
      points.emplace_back(glm::length(light.position - f.camera.position), light);
    }
  });
  // Distances 7, 2 and 5 become 2, 5, 7. The camera position was set above, so this must come
  // after the camera block.
  smallStableSort(points.begin(), points.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, light] : points) f.lights.push_back(light);

  // Resolving a mesh may upload it, which needs the window's GL context, so a headless frame holds
  // no mesh instances.
  if (!headless()) {
    meshRenderers_.forEach([&](MeshRenderer& r) {
      const GpuMesh* mesh = gpuMesh(r);
      if (!mesh) return;
      // r.part_ is valid only because gpuMesh(r) ran just before.
      f.meshes.push_back(
          {mesh, material(r), r.transform().localToWorldMatrix(), r.color.vec(), r.part_});
    });
  }
  particleSystems_.forEach([&](ParticleSystem& p) {
    if (p.simulation().particles().empty()) return;
    f.particles.push_back(
        {&p.simulation(), p.transform().localToWorldMatrix(), texture(p.texture.path), p.additive});
  });
  // Strips are overwritten in place, so their point lists keep their memory between frames.
  size_t lineCount = 0;
  lines_.forEach([&](LineRenderer& l) {
    if (l.positions.size() < 2) return;
    // lineCount is the number of strips filled so far; the list grows only when the strips of
    // earlier frames are used up.
    if (lineCount == f.lines.size()) f.lines.emplace_back();
    LineStrip& strip = f.lines[lineCount++];
    strip.points.assign(l.positions.begin(), l.positions.end());
    if (!l.useWorldSpace) {
      const glm::mat4 m = l.transform().localToWorldMatrix();
      // Works on the frame's copy, so the component's own positions stay in local space.
      for (glm::vec3& p : strip.points) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    strip.startWidth = l.startWidth;
    strip.endWidth = l.endWidth;
    strip.startColor = l.startColor.vec();
    strip.endColor = l.endColor.vec();
  });
  // Drops strips left over from a frame with more lines: after 3 strips, a frame with 2 keeps 2.
  f.lines.resize(lineCount);
  sprites_.forEach([&](SpriteRenderer& s) {
    SpriteInstance sprite;
    sprite.texture = texture(s.sprite.path);
    sprite.model = s.transform().localToWorldMatrix();
    sprite.size = s.size;
    sprite.color = s.color.vec();
    // A flip swaps the two ends of its axis: flipX alone gives 1, 0, 0, 1, so u runs from 1 down
    // to 0.
    sprite.uvRect = {s.flipX ? 1.0f : 0.0f, s.flipY ? 1.0f : 0.0f, s.flipX ? 0.0f : 1.0f,
                     s.flipY ? 0.0f : 1.0f};
    f.sprites.push_back(sprite);
  });
  flares_.forEach([&](LensFlare& l) {
    if (l.brightness <= 0.0f) return;
    f.flares.push_back({l.transform().position(), rgb(l.color), l.brightness, l.size});
  });
  return f;
}

void Renderer::draw() {
  if (!window_) return;
  const glm::ivec2 screen = window_->drawableSize();
  buildFrame();
  // Stays due while there is no main camera, and runs once in the first frame that has one.
  if (warmUpDue_ && engine_.mainCamera()) {
    warmUpDue_ = false;
    warmUp(screen);
  }
  // Reset after the warm-up, so its draw calls do not count towards the frame.
  sceneRenderer_->resetStats();
  painter_->resetStats();
  if (engine_.mainCamera()) {
    sceneRenderer_->render(frame_, screen);
  } else {
    // No camera, no 3D picture: the window is cleared to black so the overlays do not land on old
    // contents.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!overlays_.empty()) {
    painter_->begin(screen);
    // An overlay may add or remove overlays while drawing: go by the ids there were at the
    // start, skipping any removed meanwhile.
    overlayIds_.clear();
    for (const OverlayEntry& o : overlays_) overlayIds_.push_back(o.id);
    for (int id : overlayIds_) {
      // Looked up by id each time, because a change to the list would invalidate an iterator or
      // index. An overlay added meanwhile is not among the ids and first draws next frame.
      auto it = std::find_if(overlays_.begin(), overlays_.end(),
                             [id](const OverlayEntry& e) { return e.id == id; });
      if (it == overlays_.end()) continue;
      const std::shared_ptr<const Overlay> draw = it->draw;  // it may be removed while it draws
      (*draw)(*painter_, screen);
    }
    painter_->end();
  }
}

void Renderer::endFrame() {
  if (!window_) return;
  // After every module's drawing (the UI draws in its own hook, after this module's): count,
  // read back for screenshots, show.
  lastStats_ = sceneRenderer_->stats();
  // The painter's counters run from their reset in draw(), so what later modules paint with it is
  // included.
  lastStats_.drawCalls += painter_->stats().drawCalls;
  lastStats_.triangles += painter_->stats().triangles;
  // Must come before the swap, after which the back buffer's contents are undefined.
  writeScreenshots();
  window_->swap();
}

void Renderer::writeScreenshots() {
  if (screenshots_.empty()) return;
  const glm::ivec2 screen = window_->drawableSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // One read-back serves all the requested paths, and frames without a request do not pay for it.
  const Image shot = Image::readFramebuffer(screen.x, screen.y);
  for (const std::string& path : screenshots_) {
    std::string error;
    if (shot.savePng(path, &error)) {
      engine_.log().info("Screenshot written: " + path);
    } else {
      engine_.log().error(error);
    }
  }
  // Failed paths are dropped too: the error is logged and the write is not tried again.
  screenshots_.clear();
}

}  // namespace platform
