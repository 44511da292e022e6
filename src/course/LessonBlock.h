#pragma once
// One lesson step as the level designer sets it (LessonBlock), and the working copy the overlay
// counts down while it shows the step (LessonBlockUse).

#include <string>

#include "platform/core/FieldTraits.h"

struct LessonBlock {
  float timeBeforeShow = 0;  // kept with the step; nothing waits on it
  float timeShow = 2;        // seconds the step stays fully shown
  std::string text;
  bool shown = false;
};

struct LessonBlockUse {
  float timeBeforeShow = 0;
  float timeShow = 0;
  std::string text;
  bool shown = false;  // fully shown: now fading out

  explicit LessonBlockUse(const LessonBlock& b)
      : timeBeforeShow(b.timeBeforeShow), timeShow(b.timeShow), text(b.text) {}
};

namespace platform {
template <>
struct FieldTraits<LessonBlock> {
  static constexpr const char* kind = "lessonBlock";
  static void read(const Json& j, LessonBlock& out, LoadContext& ctx);
  static Json write(const LessonBlock& b);
};
}  // namespace platform
