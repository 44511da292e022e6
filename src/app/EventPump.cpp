/*
 * Drains SDL's queue once a frame, turning quit, background and focus events into engine life
 * events and offering the others to the window before the input module.
 */
#include "app/EventPump.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace app {

void EventPump::beginFrame() {
  platform::Renderer* renderer = engine_.module<platform::Renderer>();
  platform::Window* window = renderer ? renderer->window() : nullptr;
  if (!window) return;
  platform::Input* input = engine_.module<platform::Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine_.postLifeEvent(platform::LifeEvent::Quit);
        continue;
      case SDL_APP_WILLENTERBACKGROUND:
        engine_.postLifeEvent(platform::LifeEvent::Paused);
        continue;
      case SDL_APP_DIDENTERFOREGROUND:
        engine_.postLifeEvent(platform::LifeEvent::Resumed);
        continue;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          engine_.postLifeEvent(platform::LifeEvent::FocusLost);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine_.postLifeEvent(platform::LifeEvent::FocusGained);
        }
        // Focus changes break instead of continuing, so the window sees them as well.
        break;
      default:
        break;
    }
    // What the window claims never reaches input.
    if (window->handleEvent(e)) continue;
    if (input) input->handleSdlEvent(e);
  }
  // Read once the queue is empty, so a resize taken from it already counts this frame.
  engine_.setScreenSize(window->drawableSize());
}

}  // namespace app
