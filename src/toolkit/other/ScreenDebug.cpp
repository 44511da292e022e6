/*
 * Appends log messages to one shared on-screen text and passes them to the engine's log. The Log
 * overloads turn their value into text and meet in WriteLine, which has InitializeText build the
 * canvas and text when needed. The LogEditor overloads meet in WriteLineEditor, which leaves the
 * screen alone.
 */
#include "toolkit/other/ScreenDebug.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "toolkit/other/AppParameters.h"
#include "toolkit/other/OtherHTools.h"

namespace HomeTools::Other {

void ScreenDebug::Log(platform::Engine& engine, const std::string& message) {
  WriteLine(engine, message);
}

void ScreenDebug::Log(platform::Engine& engine, int value) {
  WriteLine(engine, std::to_string(value));
}

void ScreenDebug::Log(platform::Engine& engine, float value) {
  WriteLine(engine, OtherHTools::GeneralText(value));
}

void ScreenDebug::WriteLine(platform::Engine& engine, const std::string& message) {
  platform::UiText* shown = _text.get();
  // One reference serves every engine, so a message for another engine builds a new text there and
  // the former one is no longer written to.
  if (!shown || &shown->engine() != &engine) {
    InitializeText(engine);
    shown = _text.get();
  }
  if (shown) shown->text += message + "   |   ";
  engine.log().info(message);
}

void ScreenDebug::InitializeText(platform::Engine& engine) {
  platform::SceneObject& canvasObject = engine.createObject("DEBUG Canvas");
  auto& canvas = canvasObject.addComponent<platform::Canvas>();
  // A constant scale of 1 keeps the margins and font size below from growing with the screen.
  canvas.scaleWithScreenSize = false;
  canvas.constantScale = 1.0f;
  canvas.sortingOrder = 32767;

  platform::SceneObject& o = engine.createObject("DEBUG", &canvasObject.transform());
  o.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  o.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  auto& rect = o.addComponent<platform::UiRect>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 0.5f};
  // Anchors and pivot are set before this, because the setters divide each change by the pivot.
  // With the anchors on opposite corners the offsets act as margins, and the negative upper-right
  // pair points inwards.
  OtherHTools::SetOffsetMin(rect, {50.0f, 50.0f});
  OtherHTools::SetOffsetMax(rect, {-50.0f, -50.0f});
  auto& text = o.addComponent<platform::UiText>();
  text.fontSize = 30;
  text.color = {0.0f, 0.0f, 0.0f, 1.0f};
  // The text covers nearly the whole screen, so it must not catch touches meant for the UI
  // beneath.
  text.raycastTarget = false;
  _text = platform::Ref<platform::UiText>(text);
}

void ScreenDebug::LogEditor(platform::Engine& engine, const std::string& message) {
  WriteLineEditor(engine, message);
}

void ScreenDebug::LogEditor(platform::Engine& engine, int value) {
  WriteLineEditor(engine, std::to_string(value));
}

void ScreenDebug::LogEditor(platform::Engine& engine, float value) {
  WriteLineEditor(engine, OtherHTools::GeneralText(value));
}

void ScreenDebug::WriteLineEditor(platform::Engine& engine, const std::string& message) {
  if (!AppParameters::Device()) engine.log().info(message);
}

}  // namespace HomeTools::Other
