#pragma once
// A picture on a quad in the 3D scene: centred on its object, spanning `size` along the object's
// x and y axes, tinted by `color` ("color.*" can be animated). Without a picture it is a plain
// coloured quad.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFieldTraits.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  PicturePath sprite;
  Color color{1, 1, 1, 1};
  glm::vec2 size{1.0f, 1.0f};
  bool flipX = false;
  bool flipY = false;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace platform
