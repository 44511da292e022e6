/*
 * Draws one frame of a 3D scene with OpenGL: sky, meshes, ground shadows, sprites, lines,
 * particles and lens flares, in that order, because blending and depth testing make the result
 * depend on it. render() picks the target and sets the depth, blend and culling state that the
 * pass methods rely on. buildBatches() culls and sorts the mesh instances and uploads them once;
 * drawBatches() then runs twice over that result, first opaque, then transparent. The flat passes
 * build triangles on the CPU in a shared vertex list and upload them to one shared buffer, so each
 * must upload and draw before the next begins.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/SmallStableSort.h"

namespace platform {

namespace {

// Three places must agree on this layout: the copy at the end of buildBatches, the attribute
// pointers in drawBatches, and the vertex shader. It is read as five groups of four floats and one
// single float.
constexpr int kInstanceFloats = 21;  // model matrix (16) + tint (4) + part (1)
// Read as attributes of 4 + 4 + 3 floats. drawParticles must append exactly this many per
// particle, since it also divides the length of the data by this number to find where a run
// starts.
constexpr int kParticleFloats = 11;  // position + size, colour, rotation, additive, model slot
// Emitter-to-world matrices one particle draw can hold; slot 0 is the identity of world-space
// emitters, the others belong to emitters simulated in their own space.
constexpr int kParticleModels = 8;
// Sizes the light arrays in drawBatches. Lights beyond the fourth, in the frame's order, are left
// out of mesh shading.
constexpr int kMaxLights = 4;

// The shared source goes in front, since GLSL needs functions declared before the code that calls
// them.
std::string withSkyAndFog(const char* fragment) {
  return std::string(shaders::kSkyAndFog) + fragment;
}

// Sets the blend function each time blending goes on, so callers need not care what was set
// before.
void setBlend(bool on) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Everything is premultiplied; additive effects write zero alpha, which makes this additive.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Creates GL objects and compiles programs, so a context must be current. The particle and quad
// layouts are recorded here once in their vertex arrays; mesh instance attributes are not, because
// they live in each mesh's own vertex array and change per batch.
SceneRenderer::SceneRenderer(GlTarget target)
    : textures_(EffectTextures::make()),
      meshProgram_(target, "mesh", shaders::kMeshVertex, withSkyAndFog(shaders::kMeshFragment)),
      skyProgram_(target, "sky", shaders::kSkyVertex, withSkyAndFog(shaders::kSkyFragment)),
      particleProgram_(target, "particle", shaders::kParticleVertex,
                       withSkyAndFog(shaders::kParticleFragment)),
      quadProgram_(target, "quad", shaders::kQuadVertex, withSkyAndFog(shaders::kQuadFragment)),
      emptyArray_(makeGlVertexArray()),
      instanceBuffer_(makeGlBuffer()),
      particleArray_(makeGlVertexArray()),
      particleCorners_(makeGlBuffer()),
      particleInstances_(makeGlBuffer()),
      quadArray_(makeGlVertexArray()),
      quadBuffer_(makeGlBuffer()) {
  // Particles: a unit quad of corners, and per-particle attributes with divisor 1.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glBindVertexArray(particleArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so
  // this bind must come after the corner attribute and before the three per-particle ones.
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.id());
  const GLsizei pstride = kParticleFloats * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, pstride, nullptr);
  // Divisor 1 advances the attribute once per particle. Location 0 keeps the default of 0 and so
  // steps through the six corners for each particle.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  // Rotation, additive flag and model slot travel together as one three-component attribute, after
  // the eight floats of position, size and colour.
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<const void*>(8 * sizeof(float)));
  glVertexAttribDivisor(3, 1);

  // Lines, sprites and flares: position, uv, colour.
  glBindVertexArray(quadArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
  const GLsizei qstride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qstride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qstride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qstride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  // Unbinds so that later attribute calls elsewhere cannot change the quad layout by accident.
  glBindVertexArray(0);
}

// Shared by all the passes. Callers make the program current first and set their own uniforms
// afterwards; drawSky depends on that order to replace one of the values set here.
void SceneRenderer::setCommonUniforms(const ShaderProgram& p, const RenderFrame& frame) const {
  const RenderCamera& c = frame.camera;
  const RenderEnvironment& e = frame.environment;
  p.set("uViewProjection", c.projection * c.view);
  p.set("uCameraPosition", c.position);
  p.set("uSkyTop", c.skyTop);
  p.set("uSkyHorizon", c.skyHorizon);
  p.set("uSkyBottom", c.skyBottom);
  p.set("uFogColor", e.fogColor);
  // The third component is the fog switch, so the range can be sent even when fog is off.
  p.set("uFogRange", glm::vec3(e.fogStart, e.fogEnd, e.fog ? 1.0f : 0.0f));
}

// Leaves the default framebuffer bound with a full-screen viewport, depth writes on and blending
// off. An empty screen, such as a minimised window, returns before any GL call.
void SceneRenderer::render(const RenderFrame& frame, glm::ivec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return;
  // Adding 0.5 before the truncating conversion rounds to the nearest pixel: 1001 at a scale of
  // 0.75 gives 750.75, then 751. The lower bound of 1 keeps a tiny scale from producing an empty
  // target.
  const glm::ivec2 size =
      glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(screen) * quality_.resolutionScale + 0.5f));
  // Scaling and multisampling both need a separate target; otherwise the scene is drawn straight
  // to the default framebuffer.
  const bool offscreen = size != screen || quality_.msaaSamples > 0;
  if (offscreen) {
    offscreen_.ensure(size, quality_.msaaSamples);
    offscreen_.bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, size.x, size.y);
  // glClear obeys both the scissor box and the depth mask, so a leftover scissor or a disabled
  // mask would leave old colour or depth in the frame.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const glm::vec4 clear =
      frame.camera.gradientSky ? glm::vec4(frame.camera.skyHorizon, 1.0f) : frame.camera.clearColor;
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Meshes are wound for a left-handed world: seen from the front, they turn clockwise.
  glFrontFace(GL_CW);
  if (frame.camera.gradientSky) drawSky(frame);
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL, a fragment at the same depth as an earlier one replaces it, so draw order decides
  // between coplanar surfaces. That is why buildBatches needs an order that repeats from run to
  // run.
  glDepthFunc(GL_LEQUAL);
  // Must precede both drawBatches calls, which read its batches and the instance buffer it fills.
  buildBatches(frame);
  setBlend(false);
  drawBatches(frame, false);
  // From here on depth is tested but not written: blended surfaces are hidden by opaque ones in
  // front, yet do not cut holes in each other.
  glDepthMask(GL_FALSE);
  setBlend(true);
  drawGroundShadows(frame);
  drawBatches(frame, true);
  // The last mesh batch may have left culling on, which would drop sprites and strips seen from
  // behind.
  glDisable(GL_CULL_FACE);
  drawSprites(frame);
  drawLines(frame);
  drawParticles(frame);
  // Flares are laid over the picture, so scene geometry must not clip them.
  glDisable(GL_DEPTH_TEST);
  drawFlares(frame, size);
  glDepthMask(GL_TRUE);
  setBlend(false);
  glBindVertexArray(0);

  // Brings the finished picture to the screen, so it has to follow the last pass.
  if (offscreen) offscreen_.present(screen);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
}

// Runs before depth testing is enabled and writes no depth, so whatever is drawn later covers it.
// It leaves the depth test off; render() turns it on straight afterwards.
void SceneRenderer::drawSky(const RenderFrame& frame) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  setBlend(false);
  skyProgram_.use();
  setCommonUniforms(skyProgram_, frame);
  // The view without its translation, so the sky stays at infinity.
  glm::mat4 view = frame.camera.view;
  // GLM matrices are column-major, so column 3 holds the translation.
  view[3] = glm::vec4(0, 0, 0, 1);
  skyProgram_.set("uInverseViewProjection", glm::inverse(frame.camera.projection * view));
  // Replaces the real camera position set just above, to match the view whose translation was
  // removed.
  skyProgram_.set("uCameraPosition", glm::vec3(0.0f));
  // The first directional light in the frame acts as the sun. Without one, both values stay zero.
  glm::vec3 sunDirection(0.0f), sunColor(0.0f);
  for (const RenderLight& light : frame.lights) {
    if (light.type == RenderLight::Type::Directional) {
      // The light's direction points the way the light travels; negating it gives the direction
      // towards the sun.
      sunDirection = -glm::normalize(light.direction);
      sunColor = light.color * light.intensity;
      break;
    }
  }
  skyProgram_.set("uSunDirection", sunDirection);
  skyProgram_.set("uSunColor", sunColor);
  glBindVertexArray(emptyArray_.id());
  // One triangle with no vertex buffer behind it: the bound vertex array has no attributes, so the
  // vertex shader has to work out the corners from the vertex index.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glDepthMask(GL_TRUE);
}

// Works in four steps: cull, sort, group into batches, upload. After it, row k of the instance
// buffer belongs to the mesh at instanceOrder_[k], and each batch names a contiguous range of
// those rows.
void SceneRenderer::buildBatches(const RenderFrame& frame) {
  // Order the instances by (transparency, material, mesh) so that equal pairs sit together.
  instanceOrder_.clear();
  // Frustum planes of the view (Gribb-Hartmann), to skip instances wholly outside it.
  const glm::mat4 vp = frame.camera.projection * frame.camera.view;
  glm::vec4 planes[6];
  for (int i = 0; i < 3; ++i) {
    // GLM indexes columns first, so a row is gathered across the four columns. A point is inside
    // when -w <= x <= w, and likewise for y and z, which gives the two planes w + row and w - row
    // per axis.
    const glm::vec4 row(vp[0][i], vp[1][i], vp[2][i], vp[3][i]);
    const glm::vec4 w(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    planes[i * 2] = w + row;
    planes[i * 2 + 1] = w - row;
  }
  // With unit normals, the dot product below is a distance in world units that can be compared
  // with a radius. The small floor avoids dividing by zero for a degenerate matrix.
  for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshInstance& m = frame.meshes[i];
    if (!m.mesh || !m.material || m.mesh->indexCount() == 0) continue;
    const glm::vec3 centre(m.model[3]);
    // The longest axis of the matrix scales the bounding sphere, so uneven scaling does not make
    // it too small: a radius of 0.5 under scales 1, 2 and 1 becomes 1.0.
    const float scale =
        std::max({glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[1])),
                  glm::length(glm::vec3(m.model[2]))});
    const float radius = m.mesh->radius(m.part) * scale;
    bool visible = true;
    for (const glm::vec4& p : planes) {
      // The planes face inwards, so an instance is skipped only when its centre lies more than one
      // radius outside some plane. One that straddles an edge stays.
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
        visible = false;
        break;
      }
    }
    if (visible) {
      instanceOrder_.push_back(i);
    } else {
      ++stats_.culled;
    }
  }
  const glm::vec3 eye = frame.camera.position;
  auto distanceOf = [&](size_t i) {
    return glm::length(glm::vec3(frame.meshes[i].model[3]) - eye);
  };
  std::sort(instanceOrder_.begin(), instanceOrder_.end(), [&](size_t a, size_t b) {
    const MeshInstance& x = frame.meshes[a];
    const MeshInstance& y = frame.meshes[b];
    const bool tx = x.material->drawnTransparent(), ty = y.material->drawnTransparent();
    // Opaque instances sort first; the search for firstTransparent below needs this split.
    if (tx != ty) return !tx;
    // By the order materials and meshes were made, the same in every run: by their addresses,
    // which change from run to run, a surface meeting another at one depth won in some runs and
    // lost in others. (Addresses only tell apart materials no renderer keeps, as in tests.)
    if (x.material != y.material) {
      if (x.material->order != y.material->order) return x.material->order < y.material->order;
      return x.material < y.material;
    }
    if (x.mesh != y.mesh) return x.mesh->serial() < y.mesh->serial();
    // Inside a transparent batch, far instances first.
    return tx ? distanceOf(a) > distanceOf(b) : a < b;
  });
  batches_.clear();
  for (size_t k = 0; k < instanceOrder_.size(); ++k) {
    const MeshInstance& m = frame.meshes[instanceOrder_[k]];
    // Sorting put equal pairs side by side, so comparing with the last batch is enough to group
    // them.
    if (batches_.empty() || batches_.back().mesh != m.mesh ||
        batches_.back().material != m.material) {
      batches_.push_back(Batch{m.mesh, m.material, k, 0, 0.0f});
    }
    batches_.back().count += 1;
    // Sums the distances here; the loop below turns the sum into a mean. Instances at 4 and 8
    // units give their batch a distance of 6. A batch has at least one instance, so the division
    // is never by zero.
    batches_.back().distance += distanceOf(instanceOrder_[k]);
  }
  for (Batch& b : batches_) b.distance /= static_cast<float>(b.count);
  // Transparent batches: farthest first.
  auto firstTransparent = std::find_if(batches_.begin(), batches_.end(), [](const Batch& b) {
    return b.material->drawnTransparent();
  });
  // Only the transparent tail is reordered, and batches at equal distance keep their material and
  // mesh order. Moving a batch does not disturb the instance rows, since it carries its own first
  // index.
  smallStableSort(firstTransparent, batches_.end(),
                  [](const Batch& a, const Batch& b) { return a.distance > b.distance; });

  // One upload of every instance's matrix and tint, in batch order.
  instanceData_.resize(instanceOrder_.size() * kInstanceFloats);
  for (size_t k = 0; k < instanceOrder_.size(); ++k) {
    const MeshInstance& m = frame.meshes[instanceOrder_[k]];
    float* out = &instanceData_[k * kInstanceFloats];
    std::copy_n(glm::value_ptr(m.model), 16, out);
    std::copy_n(glm::value_ptr(m.tint), 4, out + 16);
    out[20] = static_cast<float>(m.part);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  // Replaces the whole buffer each frame, so the driver need not wait for draws still reading the
  // old contents. With nothing visible it uploads zero bytes.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.empty() ? nullptr : instanceData_.data(), GL_STREAM_DRAW);
}

// Draws the batches of one kind, one instanced call each. Program, light and environment uniforms
// are set only when the first matching batch turns up, so a pass without batches costs no GL
// calls.
void SceneRenderer::drawBatches(const RenderFrame& frame, bool transparent) {
  bool prepared = false;
  for (const Batch& batch : batches_) {
    const Material& mat = *batch.material;
    if (mat.drawnTransparent() != transparent) continue;
    if (!prepared) {
      meshProgram_.use();
      setCommonUniforms(meshProgram_, frame);
      const RenderEnvironment& e = frame.environment;
      meshProgram_.set("uAmbientSky", e.ambientSky * e.ambientIntensity);
      meshProgram_.set("uAmbientGround", e.ambientGround * e.ambientIntensity);
      glm::vec4 positions[kMaxLights], colors[kMaxLights];
      int count = 0;
      for (const RenderLight& light : frame.lights) {
        if (count == kMaxLights) break;
        const bool directional = light.type == RenderLight::Type::Directional;
        // The w component tells the kinds of light apart: 0 marks a direction towards the light, 1
        // a position in the world.
        positions[count] = directional ? glm::vec4(-glm::normalize(light.direction), 0.0f)
                                       : glm::vec4(light.position, 1.0f);
        // The range rides in the fourth component of the colour.
        colors[count] = glm::vec4(light.color * light.intensity, light.range);
        ++count;
      }
      meshProgram_.set("uLightCount", count);
      if (count > 0) {
        meshProgram_.set("uLightPosition", positions, count);
        meshProgram_.set("uLightColor", colors, count);
      }
      meshProgram_.set("uTexture", 0);
      prepared = true;
    }
    meshProgram_.set("uShading", static_cast<int>(mat.shading));
    meshProgram_.set("uColor", mat.color);
    meshProgram_.set("uEmission", mat.emission);
    meshProgram_.set("uSpecular", mat.specular);
    // Squaring spreads the low end more finely. Smoothness 0 gives an exponent of 4, 0.5 gives 4 +
    // 0.25 * 400 = 104, and 1 gives 404.
    meshProgram_.set("uShininess",
                     4.0f + std::pow(std::clamp(mat.smoothness, 0.0f, 1.0f), 2.0f) * 400.0f);
    meshProgram_.set("uReflectivity", mat.reflectivity);
    // An untextured material still binds the white texture, so unit 0 does not keep the texture of
    // the previous batch.
    meshProgram_.set("uUseTexture", mat.texture ? 1.0f : 0.0f);
    (mat.texture ? *mat.texture : *textures_.white).bind(0);
    if (mat.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }

    batch.mesh->bind();
    // The pointers set below are stored in the mesh's vertex array and refer to the buffer bound
    // here, so this must come after the mesh is bound and before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // glDrawElementsInstanced takes no first instance, so the start of the batch goes into the
    // attribute offsets instead. A batch starting at row 3 begins at byte 3 * 21 * 4 = 252.
    const size_t base = batch.first * kInstanceFloats * sizeof(float);
    for (GLuint i = 0; i < 6; ++i) {
      const GLuint location = GpuMesh::kFirstInstanceAttribute + i;
      glEnableVertexAttribArray(location);
      // Locations 0 to 3 of the six are the matrix columns, 4 is the tint, and the last is the
      // single part number at byte 80 of the row.
      glVertexAttribPointer(location, i < 5 ? 4 : 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
      glVertexAttribDivisor(location, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    ++stats_.meshBatches;
    // Counted per instance because the triangle count depends on the part each one shows.
    for (size_t k = batch.first; k < batch.first + batch.count; ++k) {
      stats_.triangles += batch.mesh->triangles(frame.meshes[instanceOrder_[k]].part);
    }
  }
}

// Draws a range of the quad buffer. The caller must already have uploaded the vertices and bound
// the program, texture and quad array. Both first and count are in vertices, six to a quad.
void SceneRenderer::drawQuadVertices(const std::vector<QuadVertex>& vertices, size_t first,
                                     size_t count) {
  if (count == 0) return;
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<long>(count / 3);
  (void)vertices;
}

// Lays a soft dark blob on the ground under each suitable mesh. It walks the frame's meshes rather
// than the culled list, so an object just out of view can still show its shadow.
void SceneRenderer::drawGroundShadows(const RenderFrame& frame) {
  const RenderEnvironment& e = frame.environment;
  if (!e.groundShadows || e.shadowStrength <= 0.0f) return;
  quadVertices_.clear();
  // Lifted slightly off the ground so the two surfaces do not fight over the same depth.
  const float y = e.groundHeight + 0.01f;
  for (const MeshInstance& m : frame.meshes) {
    if (!m.mesh || !m.material) continue;
    const glm::vec3 centre(m.model[3]);
    const float scale =
        std::max({glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[1])),
                  glm::length(glm::vec3(m.model[2]))});
    const float radius = m.mesh->radius(m.part) * scale;
    // Floors and walls cast none; objects fade out as they rise above the ground.
    if (radius <= 0.0f || radius > 2.5f) continue;
    const float height = centre.y - e.groundHeight;
    const float reach = radius * 4.0f;
    if (height < 0.0f || height > reach) continue;
    // The shadow fades linearly to nothing at four radii above the ground. For radius 0.5 and
    // height 1 the reach is 2, so half the strength remains. Tint alpha weakens it only below 0.5,
    // and glass casts a lighter one.
    const float alpha = e.shadowStrength * (1.0f - height / reach) *
                        std::min(1.0f, m.tint.w * 2.0f) *
                        (m.material->shading == Material::Shading::Glass ? 0.6f : 1.0f);
    // The blob widens from 1.1 to 1.5 radii as the object rises; in the same example half is 0.5 *
    // 1.3 = 0.65.
    const float half = radius * (1.1f + 0.4f * height / reach);
    const glm::vec3 p[4] = {{centre.x - half, y, centre.z - half},
                            {centre.x + half, y, centre.z - half},
                            {centre.x + half, y, centre.z + half},
                            {centre.x - half, y, centre.z + half}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec4 color(0.05f, 0.06f, 0.1f, alpha);
    for (int k : {0, 1, 2, 0, 2, 3}) quadVertices_.push_back({p[k], uv[k], color});
  }
  if (quadVertices_.empty()) return;
  // Transparent batches drawn after this set culling for themselves.
  glDisable(GL_CULL_FACE);
  quadProgram_.use();
  setCommonUniforms(quadProgram_, frame);
  quadProgram_.set("uTexture", 0);
  quadProgram_.set("uAdditive", 0.0f);
  textures_.softDot->bind(0);
  glBindVertexArray(quadArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  drawQuadVertices(quadVertices_, 0, quadVertices_.size());
}

// Corners are transformed to world space on the CPU, so sprites with different matrices can share
// one draw call.
void SceneRenderer::drawSprites(const RenderFrame& frame) {
  if (frame.sprites.empty()) return;
  // Far sprites first; runs of the same texture become one draw.
  std::vector<size_t>& order = spriteOrder_;
  order.resize(frame.sprites.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const glm::vec3 eye = frame.camera.position;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return glm::length(glm::vec3(frame.sprites[a].model[3]) - eye) >
           glm::length(glm::vec3(frame.sprites[b].model[3]) - eye);
  });
  quadVertices_.clear();
  for (size_t i : order) {
    const SpriteInstance& s = frame.sprites[i];
    const glm::vec2 h = s.size * 0.5f;
    const glm::vec3 p[4] = {glm::vec3(s.model * glm::vec4(-h.x, -h.y, 0, 1)),
                            glm::vec3(s.model * glm::vec4(h.x, -h.y, 0, 1)),
                            glm::vec3(s.model * glm::vec4(h.x, h.y, 0, 1)),
                            glm::vec3(s.model * glm::vec4(-h.x, h.y, 0, 1))};
    const glm::vec4& r = s.uvRect;
    // The lower corners take the rectangle's w and the upper ones its y, so v runs downwards
    // across the sprite when w is larger than y.
    const glm::vec2 uv[4] = {{r.x, r.w}, {r.z, r.w}, {r.z, r.y}, {r.x, r.y}};
    for (int k : {0, 1, 2, 0, 2, 3}) quadVertices_.push_back({p[k], uv[k], s.color});
  }
  quadProgram_.use();
  setCommonUniforms(quadProgram_, frame);
  quadProgram_.set("uTexture", 0);
  quadProgram_.set("uAdditive", 0.0f);
  glBindVertexArray(quadArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  size_t runStart = 0;
  // Runs one step past the end to flush the last run. For textures A, A, B it draws vertices 0 to
  // 11 at k = 2 and 12 to 17 at k = 3. At k = 0 the sprite is compared with itself, so nothing is
  // drawn.
  for (size_t k = 0; k <= order.size(); ++k) {
    const Texture* current = k < order.size() ? frame.sprites[order[k]].texture : nullptr;
    const Texture* previous = frame.sprites[order[runStart]].texture;
    if (k == order.size() || current != previous) {
      (previous ? *previous : *textures_.white).bind(0);
      drawQuadVertices(quadVertices_, runStart * 6, (k - runStart) * 6);
      runStart = k;
    }
  }
}

// Turns each polyline into a ribbon of triangles and draws the lot in one call, in the frame's
// order without sorting by distance.
void SceneRenderer::drawLines(const RenderFrame& frame) {
  quadVertices_.clear();
  const glm::vec3 eye = frame.camera.position;
  for (const LineStrip& line : frame.lines) {
    const size_t n = line.points.size();
    // Fewer than two points make no segment, and the division by n - 1 below needs at least two.
    if (n < 2) continue;
    // Camera-facing strip: at each point the sides lie across the line and the view direction.
    std::vector<QuadVertex>& strip = lineStrip_;
    strip.clear();
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3& p = line.points[i];
      // The direction at an inner point runs from its previous to its next neighbour, which
      // smooths the joint; the end points use their single neighbour.
      const glm::vec3 a = line.points[i > 0 ? i - 1 : i];
      const glm::vec3 b = line.points[i + 1 < n ? i + 1 : i];
      glm::vec3 along = b - a;
      // Coinciding neighbours give no direction, and normalising a zero vector would yield NaN, so
      // a fixed axis stands in.
      if (glm::length(along) < 1e-6f) along = glm::vec3(1, 0, 0);
      glm::vec3 side = glm::cross(glm::normalize(along), glm::normalize(eye - p));
      // The cross product vanishes where the line points straight at the eye; any sideways
      // direction will do there.
      if (glm::length(side) < 1e-6f) side = glm::vec3(0, 1, 0);
      // Width and colour are blended by point index, not by length along the line: the second of
      // five points gets t = 0.25 whatever the spacing.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
      const glm::vec4 color = line.startColor + (line.endColor - line.startColor) * t;
      side = glm::normalize(side) * (width * 0.5f);
      strip.push_back({p - side, {t, 0.0f}, color});
      strip.push_back({p + side, {t, 1.0f}, color});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      // The strip holds two vertices per point, so a segment uses its own pair and the next,
      // making two triangles. A line of n points yields (n - 1) * 6 vertices.
      const QuadVertex& a0 = strip[i * 2];
      const QuadVertex& a1 = strip[i * 2 + 1];
      const QuadVertex& b0 = strip[i * 2 + 2];
      const QuadVertex& b1 = strip[i * 2 + 3];
      quadVertices_.insert(quadVertices_.end(), {a0, b0, b1, a0, b1, a1});
    }
  }
  if (quadVertices_.empty()) return;
  quadProgram_.use();
  setCommonUniforms(quadProgram_, frame);
  quadProgram_.set("uTexture", 0);
  quadProgram_.set("uAdditive", 0.0f);
  textures_.lineEdge->bind(0);
  glBindVertexArray(quadArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  drawQuadVertices(quadVertices_, 0, quadVertices_.size());
}

// Gathers all emitters into one instance buffer, split into runs that share a texture and a set of
// matrices, then issues one instanced draw per run.
void SceneRenderer::drawParticles(const RenderFrame& frame) {
  const glm::mat4& view = frame.camera.view;
  // The camera's right and up in world space are the first two rows of the view rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 forward(view[0][2], view[1][2], view[2][2]);
  particleData_.clear();
  particleModels_.clear();
  std::vector<ParticleRun>& runs = particleRuns_;
  runs.clear();
  std::vector<std::pair<float, const Particle*>>& sorted = particleOrder_;
  // Emitters in the frame's order, each one's particles sorted as it needs; consecutive emitters
  // of one texture share a draw (blended and additive ones alike: the blend is the same, and the
  // order inside one draw is the order of its instances).
  for (const ParticleEmitterDraw& emitter : frame.particles) {
    if (!emitter.simulation || emitter.simulation->particles().empty()) continue;
    const ParticleSimulation& sim = *emitter.simulation;
    const bool local = !sim.settings.worldSpace;
    const Texture* texture = emitter.texture ? emitter.texture : textures_.softDot.get();
    // A new run starts on a texture change, or when a local emitter finds no free matrix slot.
    // Slot 0 is taken by the identity, so a run holds at most seven local emitters, while
    // world-space ones can still join a full run.
    if (runs.empty() || runs.back().texture != texture ||
        (local && runs.back().models == kParticleModels)) {
      runs.push_back(
          {texture, particleData_.size() / kParticleFloats, 0, particleModels_.size(), 1});
      particleModels_.emplace_back(1.0f);
    }
    ParticleRun& run = runs.back();
    float slot = 0.0f;
    if (local) {
      // Takes the slot number and then adds the matrix. Only the last run grows, so its matrices
      // stay contiguous from firstModel on.
      slot = static_cast<float>(run.models++);
      particleModels_.push_back(emitter.emitterToWorld);
    }
    sorted.clear();
    for (const Particle& p : sim.particles()) {
      // The world position is used only for sorting. The buffer receives the particle's own
      // position, and the slot tells the shader which matrix applies.
      const glm::vec3 world =
          local ? glm::vec3(emitter.emitterToWorld * glm::vec4(p.position, 1)) : p.position;
      sorted.emplace_back(glm::dot(world - frame.camera.position, forward), &p);
    }
    // Blended particles far to near; additive ones add up in any order.
    if (!emitter.additive) {
      std::sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    const float additive = emitter.additive ? 1.0f : 0.0f;
    for (const auto& [depth, p] : sorted) {
      const glm::vec4 c = sim.colorOf(*p);
      // The order of these eleven values has to match the attribute offsets set in the constructor
      // and again per run below.
      particleData_.insert(particleData_.end(),
                           {p->position.x, p->position.y, p->position.z, sim.sizeOf(*p), c.x, c.y,
                            c.z, c.w, p->rotation, additive, slot});
    }
    run.count += sorted.size();
  }
  if (runs.empty()) return;
  particleProgram_.use();
  setCommonUniforms(particleProgram_, frame);
  particleProgram_.set("uCameraRight", right);
  particleProgram_.set("uCameraUp", up);
  particleProgram_.set("uTexture", 0);
  glBindVertexArray(particleArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  const GLsizei stride = kParticleFloats * sizeof(float);
  for (const ParticleRun& r : runs) {
    // As with mesh batches, the draw call has no first-instance argument, so the pointers are
    // moved to the start of each run. They refer to the instance buffer bound above, which must
    // stay bound throughout the loop.
    const size_t base = r.first * stride;
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 4 * sizeof(float)));
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 8 * sizeof(float)));
    // Uploads just the matrices this run uses, so slot numbers count from the run's own first
    // matrix.
    glUniformMatrix4fv(particleProgram_.uniform("uModels"), static_cast<GLsizei>(r.models),
                       GL_FALSE, glm::value_ptr(particleModels_[r.firstModel]));
    r.texture->bind(0);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(r.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(r.count) * 2;
    stats_.particlesDrawn += static_cast<int>(r.count);
  }
}

// Builds flares directly in normalised device coordinates. The render size matters only for its
// aspect ratio, which keeps the glows round.
void SceneRenderer::drawFlares(const RenderFrame& frame, glm::ivec2 size) {
  if (frame.flares.empty()) return;
  const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
  const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  std::vector<QuadVertex>& glows = flareGlows_;
  std::vector<QuadVertex>& rings = flareRings_;
  glows.clear();
  rings.clear();
  auto addQuad = [&](std::vector<QuadVertex>& out, glm::vec2 centre, glm::vec2 half,
                     glm::vec4 color) {
    const glm::vec3 p[4] = {{centre.x - half.x, centre.y - half.y, 0},
                            {centre.x + half.x, centre.y - half.y, 0},
                            {centre.x + half.x, centre.y + half.y, 0},
                            {centre.x - half.x, centre.y + half.y, 0}};
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k : {0, 1, 2, 0, 2, 3}) out.push_back({p[k], uv[k], color});
  };
  for (const FlareInstance& flare : frame.flares) {
    if (flare.brightness <= 0.0f) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(flare.position, 1.0f);
    if (clip.w <= 0.0f) continue;  // behind the camera
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Fade out as the source leaves the screen instead of popping.
    const float edge = std::max(std::abs(ndc.x), std::abs(ndc.y));
    // Full strength up to 0.95 from the centre, half at 1.1 and gone at 1.25, so a source slightly
    // off screen still glows.
    const float visible = std::clamp((1.25f - edge) / 0.3f, 0.0f, 1.0f);
    if (visible <= 0.0f) continue;
    const float b = flare.brightness * visible;
    // Size follows the square root of the unfaded brightness: four times as bright is twice as
    // large, and a flare leaving the screen dims without shrinking.
    const float s = flare.size * 2.0f * std::sqrt(flare.brightness);  // NDC spans 2 units
    const glm::vec4 core(flare.color * b, 1.0f);
    addQuad(glows, ndc, glm::vec2(s / aspect, s) * 0.5f, core);
    // A soft horizontal streak and ghosts mirrored through the screen's centre.
    addQuad(glows, ndc, glm::vec2(s * 1.6f / aspect, s * 0.06f), core * 0.6f);
    // Each row holds a position factor, a size and a brightness. A source at (0.8, 0.4) puts the
    // first ghost at (-0.28, -0.14), across the centre; the positive factor in the last row keeps
    // its ghost on the source's side.
    const float ghosts[][3] = {{-0.35f, 0.10f, 0.12f},
                               {-0.7f, 0.18f, 0.06f},
                               {-1.1f, 0.07f, 0.10f},
                               {0.45f, 0.05f, 0.08f}};
    for (const auto& g : ghosts) {
      const glm::vec2 at = ndc * g[0];
      const float gs = s * g[1] * 2.0f;
      const glm::vec4 tint(flare.color * glm::vec3(0.6f, 0.8f, 1.0f) * (b * g[2]), 1.0f);
      addQuad(rings, at, glm::vec2(gs / aspect, gs), tint);
    }
  }
  // A flare that adds rings has added glows first, so checking the glows covers both lists.
  if (glows.empty()) return;
  RenderFrame screenFrame;
  screenFrame.environment.fog = false;
  quadProgram_.use();
  setCommonUniforms(quadProgram_, screenFrame);  // identity camera: positions are already NDC
  quadProgram_.set("uTexture", 0);
  quadProgram_.set("uAdditive", 1.0f);
  glBindVertexArray(quadArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.id());
  // Both lists share one upload with the glows in front, so the rings start at vertex
  // glows.size(). They need separate draws because their textures differ.
  quadVertices_.assign(glows.begin(), glows.end());
  quadVertices_.insert(quadVertices_.end(), rings.begin(), rings.end());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  textures_.glow->bind(0);
  drawQuadVertices(quadVertices_, 0, glows.size());
  textures_.ring->bind(0);
  drawQuadVertices(quadVertices_, glows.size(), rings.size());
}

}  // namespace platform
