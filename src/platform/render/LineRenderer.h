#pragma once
// A line through points, drawn as a camera-facing strip with soft edges; width and colour blend
// from start to end. Points are in world space, or in the object's space when !useWorldSpace.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  void setPosition(int index, const glm::vec3& position);  // ignored outside 0..count-1

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace platform
