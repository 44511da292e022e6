/*
 * Maps SDL key codes to Key values and Key values to names. Letters, digits and F1 to F12 are
 * mapped by arithmetic, the other keys by a switch, and names are looked up by enumerator value,
 * so both directions depend on the order of the Key enumeration.
 */
#include "platform/input/Key.h"

namespace platform {

namespace {

// Needs the enumerators after first to be consecutive and does no range check; callers test the
// range beforehand.
Key offset(Key first, int n) {
  return static_cast<Key>(static_cast<int>(first) + n);
}

}  // namespace

Key keyFromSdl(SDL_Keycode code) {
  // SDLK_c lies 2 past SDLK_a, so it gives the second enumerator after Key::A.
  if (code >= SDLK_a && code <= SDLK_z) return offset(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return offset(Key::Num0, code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return offset(Key::F1, code - SDLK_F1);
  switch (code) {
    case SDLK_ESCAPE:
    // Some codes share one Key, such as Android's back button and Escape. Input keeps held state
    // per Key, so two of them held together make one press, and the first release ends it.
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return Key::Home;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      // Input::handleSdlEvent reports such a key as not used.
      return Key::Unknown;
  }
}

const char* keyName(Key key) {
  static const char* const kNames[] = {
      "Unknown",   "Escape",   "Home",   "Menu",      "Return",     "Space",       "Tab",
      "Backspace", "Delete",   "Insert", "End",       "PageUp",     "PageDown",    "Up",
      "Down",      "Left",     "Right",  "LeftShift", "RightShift", "LeftControl", "RightControl",
      "LeftAlt",   "RightAlt", "A",      "B",         "C",          "D",           "E",
      "F",         "G",        "H",      "I",         "J",          "K",           "L",
      "M",         "N",        "O",      "P",         "Q",          "R",           "S",
      "T",         "U",        "V",      "W",         "X",          "Y",           "Z",
      "0",         "1",        "2",      "3",         "4",          "5",           "6",
      "7",         "8",        "9",      "F1",        "F2",         "F3",          "F4",
      "F5",        "F6",       "F7",     "F8",        "F9",         "F10",         "F11",
      "F12"};
  // Checks the number of names, not their order: a new Key needs its name at the same position.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(Key::Count));
  const int i = static_cast<int>(key);
  // Key::Count and values cast from outside the range also give "Unknown" instead of reading past
  // the table.
  return i >= 0 && i < static_cast<int>(Key::Count) ? kNames[i] : "Unknown";
}

}  // namespace platform
