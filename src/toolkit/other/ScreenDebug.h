#pragma once
// An on-screen debug log: lines appended to a black text over the whole screen (50 units in from
// every edge), and also written to the debug log. The text is made on first use.

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UiText.h"

namespace platform {
class Engine;
}

namespace HomeTools::Other {

class ScreenDebug {
 public:
  static void Log(platform::Engine& engine, const std::string& message);
  static void Log(platform::Engine& engine, int value);
  static void Log(platform::Engine& engine, float value);
  // Appends message and "   |   " to the screen text and writes message to the debug log.
  static void WriteLine(platform::Engine& engine, const std::string& message);
  // Makes the object "DEBUG" with the text (on a canvas of its own, so it is drawn).
  static void InitializeText(platform::Engine& engine);

  // Debug log only, and only off the phone (AppParameters::Device false): on a phone, nothing.
  static void LogEditor(platform::Engine& engine, const std::string& message);
  static void LogEditor(platform::Engine& engine, int value);
  static void LogEditor(platform::Engine& engine, float value);
  static void WriteLineEditor(platform::Engine& engine, const std::string& message);

  static platform::UiText* text() { return _text.get(); }

 private:
  static inline platform::Ref<platform::UiText> _text;
};

}  // namespace HomeTools::Other
