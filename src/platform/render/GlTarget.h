#pragma once
// The two OpenGL flavours the renderer runs on: desktop OpenGL 3.3 core and OpenGL ES 3.0
// (phones). Shaders share one source; only their first lines differ per target.

namespace platform {

enum class GlTarget { Desktop, Es };

// What a window asks for unless told otherwise: the browser has WebGL2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
inline constexpr GlTarget kDefaultGlTarget = GlTarget::Es;
#else
inline constexpr GlTarget kDefaultGlTarget = GlTarget::Desktop;
#endif

inline const char* glTargetName(GlTarget target) {
  return target == GlTarget::Desktop ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

}  // namespace platform
