/*
 * A frame goes through ensure(), bind(), the drawing and then present(), which copies colour to
 * framebuffer 0. A frame without multisampling is copied in one blit; a multisampled one is
 * resolved straight onto the screen if possible, or else through a second, single-sample target.
 * Both ensure() and present() leave framebuffer 0 bound, so bind() must come after ensure().
 */
#include "platform/render/OffscreenTarget.h"

#include <algorithm>

namespace platform {

void OffscreenTarget::ensure(glm::ivec2 size, int samples) {
  if (maxSamples_ < 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples_ = static_cast<int>(maxSamples);
  }
  // Clamping comes before the comparison, so a request for 16 samples on a driver that allows 8
  // matches the stored 8 next time and does not reallocate every frame.
  samples = std::clamp(samples, 0, maxSamples_);
  if (size == size_ && samples == samples_) return;
  size_ = size;
  samples_ = samples;

  drawFramebuffer_ = makeGlFramebuffer();
  drawColor_ = makeGlRenderbuffer();
  drawDepth_ = makeGlRenderbuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
  glBindRenderbuffer(GL_RENDERBUFFER, drawColor_.id());
  // A sample count of 0 gives ordinary single-sample storage, so one path serves both cases.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_.id());
  glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_.id());
  // Depth must have the same size and sample count as colour, or the framebuffer would not be
  // complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_.id());

  // The single-sample resolve target is made when a present needs it: a frame of the screen's
  // size usually resolves straight onto the screen and never does.
  resolveFramebuffer_.reset();
  // The old resolve target has the old size. Dropping it makes ensureResolveTarget() build a new
  // one when next needed.
  resolveColor_.reset();
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the resolve framebuffer bound when it creates one, so the caller must set its own
// bindings afterwards. It has no depth buffer, since only colour is resolved.
void OffscreenTarget::ensureResolveTarget() {
  if (resolveFramebuffer_) return;
  resolveFramebuffer_ = makeGlFramebuffer();
  resolveColor_ = makeGlRenderbuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.id());
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            resolveColor_.id());
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void OffscreenTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
}

void OffscreenTarget::present(glm::ivec2 screen) {
  GLuint source = drawFramebuffer_.id();
  const bool multisampled = samples_ > 0;
  // The driver's answer is kept for the life of this object, even when ensure() changes the size
  // or sample count.
  if (multisampled && size_ == screen && directResolve_ != DirectResolve::Refused) {
    // Asked of the driver once: errors left from before are not this blit's.
    if (directResolve_ == DirectResolve::Untried) {
      while (glGetError() != GL_NO_ERROR) {
      }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    if (directResolve_ == DirectResolve::Untried) {
      // A refused blit raises a GL error and copies nothing, so the same frame goes on to the
      // two-step path below and still reaches the screen.
      directResolve_ = glGetError() == GL_NO_ERROR ? DirectResolve::Works : DirectResolve::Refused;
    }
    if (directResolve_ == DirectResolve::Works) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
  }
  if (multisampled) {
    // Multisampled frames resolve at their own size first (a scaling resolve is not allowed).
    ensureResolveTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_.id());
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    source = resolveFramebuffer_.id();
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling. A 960 x 540
  // frame on a 1920 x 1080 screen is doubled each way.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                    size_ == screen ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
