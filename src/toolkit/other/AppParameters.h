#pragma once
// What the app knows about where it runs.

namespace HomeTools::Other {

class AppParameters {
 public:
  // The app runs on a touch device (the toolkit treats every build as one).
  static bool Device() { return true; }
  // The phone build (Android runtime).
  static bool Android() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
  }
  static bool Ios() {
    return false;
  }

  // Set when the app came through its logo scene; nothing in the game sets it.
  static inline bool LoadedFromLogo = false;
};

}  // namespace HomeTools::Other
