/*
 * Derives view and projection matrices from the camera's fields and its object's transform, and
 * converts between screen pixels and world space. Nothing is cached, so a changed field, transform
 * or screen size shows in the next call. The engine knows the camera from onCreate until
 * onDestroy.
 */
#include "platform/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
const Registration<Camera> registration("Camera", [](TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("skyTopColor", &Camera::skyTopColor);
  t.field("skyBottomColor", &Camera::skyBottomColor);
  t.field("gradientSky", &Camera::gradientSky);
});
}  // namespace

void Camera::onCreate() {
  engine().registerCamera(*this);
}
void Camera::onDestroy() {
  engine().unregisterCamera(*this);
}

float Camera::aspect() const {
  const glm::ivec2 s = engine().screenSize();
  // A screen without height gives a square aspect instead of a division by zero.
  return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not distort the view.
  const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const glm::vec2& pixel) const {
  const glm::ivec2 s = engine().screenSize();
  // Maps pixels to -1..1: on a screen 800 wide, x = 200 gives -0.5. A zero-sized screen maps to
  // the centre.
  const float nx = s.x > 0 ? 2.f * pixel.x / static_cast<float>(s.x) - 1.f : 0.f;
  const float ny = s.y > 0 ? 2.f * pixel.y / static_cast<float>(s.y) - 1.f : 0.f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Direction in camera space through the pixel, then into the world.
  const glm::vec3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.f);
  const glm::quat rot = transform().rotation();
  const glm::vec3 dirWorld = glm::normalize(rot * local);
  // The unnormalized local has z = 1, so multiplying by nearClipPlane lands exactly on the near
  // plane.
  const glm::vec3 origin = transform().position() + rot * (local * nearClipPlane);
  return {origin, dirWorld};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1);
  const glm::ivec2 s = engine().screenSize();
  // clip.w is the distance along the view; at zero the division below has no result. Behind the
  // camera it is negative.
  if (std::abs(clip.w) < 1e-12f) return {0, 0, 0};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f * static_cast<float>(s.x),
          (ndc.y + 1) * 0.5f * static_cast<float>(s.y), clip.w};
}

}  // namespace platform
