/*
 * Reads a lesson step from a JSON object and writes one back under the same four keys.
 */
#include "course/LessonBlock.h"

namespace platform {

// Keys may come in any order. An absent key leaves the field of `out` as it was, while an unknown
// one is reported as a failure.
void FieldTraits<LessonBlock>::read(const Json& j, LessonBlock& out, LoadContext& ctx) {
  if (!j.is_object())
    ctx.fail("expected a lesson step {timeShow, text, ...}, got " + jsonTypeName(j));
  for (const auto& [key, value] : j.items()) {
    // Pushed before the value is read, so the path includes this key if reading fails.
    ctx.pushPath("." + key);
    if (key == "timeBeforeShow")
      FieldTraits<float>::read(value, out.timeBeforeShow, ctx);
    else if (key == "timeShow")
      FieldTraits<float>::read(value, out.timeShow, ctx);
    else if (key == "text")
      FieldTraits<std::string>::read(value, out.text, ctx);
    else if (key == "shown")
      FieldTraits<bool>::read(value, out.shown, ctx);
    else
      ctx.fail("unknown key of a lesson step");
    ctx.popPath();
  }
}

Json FieldTraits<LessonBlock>::write(const LessonBlock& b) {
  return Json{{"timeBeforeShow", b.timeBeforeShow},
              {"timeShow", b.timeShow},
              {"text", b.text},
              {"shown", b.shown}};
}

}  // namespace platform
