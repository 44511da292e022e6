#pragma once
// The framebuffer the 3D frame is drawn into when the quality level asks for multisampling or a
// lower resolution than the screen: drawn at its own size, then resolved and scaled onto the
// screen's framebuffer, where the 2D layer is drawn at full resolution.

#include <glm/vec2.hpp>

#include "platform/render/GlObjects.h"

namespace platform {

class OffscreenTarget {
 public:
  // (Re)allocates when the size or the sample count changed. Samples are clamped to the driver's.
  void ensure(glm::ivec2 size, int samples);
  void bind() const;
  // Resolves the samples and stretches the frame over `screen` pixels of framebuffer 0. A
  // multisampled frame of the screen's size resolves straight onto the screen where the driver
  // allows it (the screen's format must match), saving a full-screen copy per frame.
  void present(glm::ivec2 screen);
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  // Whether the single-sample resolve target exists (only when a present needed it).
  bool hasResolveTarget() const { return static_cast<bool>(resolveFramebuffer_); }

 private:
  void ensureResolveTarget();

  GlFramebuffer drawFramebuffer_;
  GlRenderbuffer drawColor_;
  GlRenderbuffer drawDepth_;
  GlFramebuffer resolveFramebuffer_;  // multisampled frames that cannot resolve onto the screen
  GlRenderbuffer resolveColor_;
  glm::ivec2 size_{0};
  int samples_ = -1;
  int maxSamples_ = -1;  // the driver's, asked once
  enum class DirectResolve { Untried, Works, Refused };
  DirectResolve directResolve_ = DirectResolve::Untried;
};

}  // namespace platform
