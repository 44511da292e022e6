#pragma once
// What drawing a frame cost the GPU side: draw calls and triangles, counted by the renderers.

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  long triangles = 0;
  int meshBatches = 0;
  int particlesDrawn = 0;
  int culled = 0;  // mesh instances outside the view, not drawn

  void reset() { *this = RenderStats{}; }
};

}  // namespace platform
