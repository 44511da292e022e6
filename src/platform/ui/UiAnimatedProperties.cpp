// The UI properties animation clips can drive: colours and alphas of images and texts, fill
// amounts, anchored positions, sizes and the scale of UI rectangles. Each setter does nothing on
// an object without the component it writes.

#include <algorithm>

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace platform {

namespace {

template <class Fn>
AnimatedPropertyRegistration graphics(const char* name, Fn set) {
  // Animations write every frame: the components are walked in place, no list is built.
  return AnimatedPropertyRegistration(name, [set](SceneObject& o, float v) {
    for (const auto& c : o.components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get())) set(*g, v);
    }
  });
}

template <class Fn>
AnimatedPropertyRegistration rect(const char* name, Fn set) {
  return AnimatedPropertyRegistration(name, [set](SceneObject& o, float v) {
    if (UiRect* r = o.getComponent<UiRect>()) set(*r, v);
  });
}

template <class Fn>
AnimatedPropertyRegistration rectScale(const char* name, Fn set) {
  return AnimatedPropertyRegistration(name, [set](SceneObject& o, float v) {
    if (!o.getComponent<UiRect>()) return;
    glm::vec3 s = o.transform().localScale();
    set(s, v);
    o.transform().setLocalScale(s);
  });
}

const AnimatedPropertyRegistration colorR =
    graphics("color.r", [](Graphic& g, float v) { g.color.r = v; });
const AnimatedPropertyRegistration colorG =
    graphics("color.g", [](Graphic& g, float v) { g.color.g = v; });
const AnimatedPropertyRegistration colorB =
    graphics("color.b", [](Graphic& g, float v) { g.color.b = v; });
const AnimatedPropertyRegistration colorA =
    graphics("color.a", [](Graphic& g, float v) { g.color.a = v; });

const AnimatedPropertyRegistration fillAmount("fillAmount", [](SceneObject& o, float v) {
  for (const auto& c : o.components()) {
    if (auto* image = dynamic_cast<UiImage*>(c.get())) image->setFillAmount(v);
  }
});

const AnimatedPropertyRegistration anchoredX =
    rect("anchoredPosition.x", [](UiRect& r, float v) { r.anchoredPosition.x = v; });
const AnimatedPropertyRegistration anchoredY =
    rect("anchoredPosition.y", [](UiRect& r, float v) { r.anchoredPosition.y = v; });
const AnimatedPropertyRegistration sizeX =
    rect("sizeDelta.x", [](UiRect& r, float v) { r.sizeDelta.x = v; });
const AnimatedPropertyRegistration sizeY =
    rect("sizeDelta.y", [](UiRect& r, float v) { r.sizeDelta.y = v; });

// The rectangle's scale (the Transform's local scale of UI objects): "scale" sets all three axes.
const AnimatedPropertyRegistration scaleAll =
    rectScale("scale", [](glm::vec3& s, float v) { s = glm::vec3(v); });
const AnimatedPropertyRegistration scaleX =
    rectScale("scale.x", [](glm::vec3& s, float v) { s.x = v; });
const AnimatedPropertyRegistration scaleY =
    rectScale("scale.y", [](glm::vec3& s, float v) { s.y = v; });

}  // namespace

}  // namespace platform
