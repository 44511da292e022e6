#pragma once
// The game's window and its OpenGL context (SDL2). Resizable, high-DPI aware, with vsync and a
// fullscreen toggle (F11 or Alt+Enter through handleEvent). A hidden window gives an offscreen
// context for tests and screenshots; with --headless no Window is made at all.

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/GlTarget.h"

namespace platform {

struct WindowOptions {
  std::string title = "Shardline";
  int width = 1280;  // logical size (points); the drawable may be larger on high-DPI screens
  int height = 720;
  bool visible = true;  // false: a hidden window, drawn offscreen (tests, screenshots)
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool fullscreen = false;
  GlTarget target = kDefaultGlTarget;
};

// Thrown when there is no display or the driver cannot give the requested context.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);  // throws WindowError
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  glm::ivec2 size() const;          // logical size in points
  glm::ivec2 drawableSize() const;  // size of the drawn frame in pixels
  GlTarget target() const { return target_; }

  void swap();
  void makeCurrent();
  void setVsync(bool on);
  bool vsync() const { return vsync_; }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  void setTitle(const std::string& title);

  // Handles the window's own keys (F11, Alt+Enter: fullscreen). Returns true when the event was
  // used here; the input pump calls this before its own handling.
  bool handleEvent(const SDL_Event& event);

  SDL_Window* sdlWindow() const { return window_; }
  uint32_t id() const { return SDL_GetWindowID(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlTarget target_;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace platform
