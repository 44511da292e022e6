/*
 * Drains SDL's event queue once per frame, posting life events to the engine and offering the
 * remaining events to the window first, then to input. Without a window the queue is left alone.
 */
#include "platform/runtime/EventPump.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace platform {

void EventPump::beginFrame() {
  Renderer* renderer = engine_.module<Renderer>();
  Window* window = renderer ? renderer->window() : nullptr;
  if (!window) return;
  Input* input = engine_.module<Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The cases that continue go no further; focus changes break instead, so the window and
      // input see them too.
      case SDL_QUIT:
        engine_.postLifeEvent(LifeEvent::Quit);
        continue;
      case SDL_APP_WILLENTERBACKGROUND:
        engine_.postLifeEvent(LifeEvent::Paused);
        continue;
      case SDL_APP_DIDENTERFOREGROUND:
        engine_.postLifeEvent(LifeEvent::Resumed);
        continue;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          engine_.postLifeEvent(LifeEvent::FocusLost);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine_.postLifeEvent(LifeEvent::FocusGained);
        }
        break;
      default:
        break;
    }
    if (window->handleEvent(e)) continue;
    if (input) input->handleSdlEvent(e);
  }
  // Read after the queue is drained, so a resize handled above counts in this frame.
  engine_.setScreenSize(window->drawableSize());
}

}  // namespace platform
