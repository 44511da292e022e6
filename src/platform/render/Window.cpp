/*
 * Opens an SDL window with an OpenGL context and passes later calls on to SDL. The constructor
 * either ends with the video subsystem, window and context all in place, or undoes what it started
 * and throws, so the other methods use both handles without checking them.
 */
#include "platform/render/Window.h"

#include "platform/render/GlApi.h"

namespace platform {

Window::Window(const WindowOptions& options) : target_(options.target) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
  }
  // SDL keeps these attributes globally and reads them when the window and context are created, so
  // they are cleared of earlier settings and set before both.
  SDL_GL_ResetAttributes();
  if (target_ == GlTarget::Es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    // The message is copied before the cleanup, which may replace SDL's error text. A constructor
    // that throws gets no destructor call, so each failure path undoes its own steps.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot open a window: " + error);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(std::string("cannot create an ") + glTargetName(target_) +
                      " context: " + error);
  }
  fullscreen_ = options.fullscreen;
  // Needs a current context, which SDL_GL_CreateContext has just provided.
  setVsync(options.vsync);
}

Window::~Window() {
  // Reverse order of creation: the context goes before its window, the subsystem last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

void Window::setVsync(bool on) {
  // Adaptive vsync first where the driver has it, then plain vsync.
  if (on) {
    // -1 asks for adaptive vsync; 1 is tried only if that is refused. When both fail, vsync_ is
    // false although on was requested.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

void Window::setFullscreen(bool on) {
  // The flag changes only on success, so after a failed switch toggleFullscreen() tries the same
  // change again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
}

void Window::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::handleEvent(const SDL_Event& event) {
  // Repeats are ignored, so holding F11 down toggles once instead of flickering.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    toggleFullscreen();
    return true;
  }
  return false;
}

}  // namespace platform
