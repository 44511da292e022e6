#pragma once
// The keys the game can ask about, independent of SDL. On a phone the system keys arrive as
// Escape (the Back key), Home and Menu; on desktop Escape stands in for Back.

#include <SDL2/SDL_keycode.h>

namespace platform {

enum class Key {
  Unknown,
  Escape,  // also the phone's Back key
  Home,    // the phone's Home key, or the keyboard's Home
  Menu,    // the phone's Menu key, or the keyboard's context-menu key
  Return,
  Space,
  Tab,
  Backspace,
  Delete,
  Insert,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count  // number of keys, not a key
};

// Our key for an SDL key code (Unknown for keys the game does not use).
Key keyFromSdl(SDL_Keycode code);
// "Escape", "A", "F11"... for logs and reports.
const char* keyName(Key key);

}  // namespace platform
