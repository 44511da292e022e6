#pragma once

namespace platform {

// What the app's host tells the game about its life (a phone going to the background, etc.).
enum class LifeEvent { FocusLost, FocusGained, Paused, Resumed, Quit };

const char* lifeEventName(LifeEvent event);

}  // namespace platform
