/*
 * Turns anchors, pivot, offset and size into a UiPlacement and answers the rectangle queries from
 * it. placementOf() climbs the parents until it meets a root canvas or runs out of parents; on the
 * way back down, each UiRect places itself in the result through placeIn(). Nothing is stored
 * between calls, so each query pays for the whole climb.
 */
#include "platform/ui/UiRect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

const Registration<UiRect> registration("UiRect", [](auto& t) {
  t.field("anchorMin", &UiRect::anchorMin);
  t.field("anchorMax", &UiRect::anchorMax);
  t.field("pivot", &UiRect::pivot);
  t.field("anchoredPosition", &UiRect::anchoredPosition);
  t.field("sizeDelta", &UiRect::sizeDelta);
});

// The canvas whose root this object is: it has an enabled canvas and no canvas above it.
const Canvas* rootCanvas(const SceneObject& object) {
  const Canvas* canvas = object.getComponent<Canvas>();
  if (!canvas) return nullptr;
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) return nullptr;  // a nested canvas lays out like a rectangle
  }
  return canvas;
}

}  // namespace

UiPlacement UiRect::placeIn(const UiPlacement& parent) const {
  const glm::vec2 parentSize = parent.max - parent.min;
  const glm::vec2 lo = parent.min + anchorMin * parentSize;
  const glm::vec2 hi = parent.min + anchorMax * parentSize;
  // In a 200 by 100 parent, anchors 0 and 1 with a sizeDelta of -20 give 180 by 80; with equal
  // anchors, hi - lo is 0 and sizeDelta is the whole size.
  const glm::vec2 size = hi - lo + sizeDelta;
  const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;

  const Transform& t = transform();
  const glm::mat3 rotation = glm::mat3_cast(t.localRotation());
  glm::mat3 local(1.0f);
  // Only the x and y parts of the rotated axes are kept, which flattens the result into the canvas
  // plane.
  local[0] = glm::vec3(glm::vec2(rotation[0]) * t.localScale().x, 0.0f);
  local[1] = glm::vec3(glm::vec2(rotation[1]) * t.localScale().y, 0.0f);
  local[2] = glm::vec3(pivotAt, 1.0f);

  UiPlacement p;
  p.toCanvas = parent.toCanvas * local;
  // The pivot becomes the origin, so rotation and scale turn about it: a pivot of 0.25 on a width
  // of 200 runs from -50 to 150.
  p.min = -pivot * size;
  p.max = (glm::vec2(1.0f) - pivot) * size;
  p.canvasScale = parent.canvasScale;
  return p;
}

UiPlacement UiRect::placementOf(const SceneObject& object) {
  if (const Canvas* canvas = rootCanvas(object)) return canvas->rootPlacement();
  UiPlacement parent;
  if (const SceneObject* p = object.parent()) {
    parent = placementOf(*p);
  } else {
    // Not under a canvas: lay out on the screen itself.
    const glm::vec2 screen(object.engine().screenSize());
    // Own space is centred, so this shift puts the lower-left corner at pixel 0, 0.
    parent.toCanvas[2] = glm::vec3(screen * 0.5f, 1.0f);
    parent.min = -screen * 0.5f;
    parent.max = screen * 0.5f;
  }
  if (const UiRect* r = object.getComponent<UiRect>()) return r->placeIn(parent);
  return parent;
}

UiPlacement UiRect::placement() const {
  return placementOf(object());
}

Rect2D UiRect::rect() const {
  return placement().localRect();
}

Rect2D UiRect::rectInCanvas() const {
  return placement().canvasBounds();
}

PixelRect UiRect::rectOnScreen() const {
  return placement().screenBounds();
}

Canvas* UiRect::canvas() const {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    // The climb goes on after a match, so the outermost canvas wins.
    if (auto* c = o->getComponent<Canvas>()) found = c;
  }
  return found;
}

void UiRect::setSize(glm::vec2 size) {
  // The size grows one for one with sizeDelta, so adding the difference works for stretched
  // anchors too: going from 180 to 150 turns -20 into -50.
  const glm::vec2 current = this->size();
  sizeDelta += size - current;
}

glm::vec3 UiRect::localScale() const {
  return transform().localScale();
}

void UiRect::setLocalScale(const glm::vec3& scale) {
  transform().setLocalScale(scale);
}

float UiRect::rotation() const {
  const glm::mat3 m = glm::mat3_cast(transform().localRotation());
  return glm::degrees(std::atan2(m[0][1], m[0][0]));
}

void UiRect::setRotation(float degrees) {
  // Replaces the whole local rotation, including a tilt about x or y.
  transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

}  // namespace platform
