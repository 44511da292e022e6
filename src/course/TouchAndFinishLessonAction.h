#pragma once
// Cuts the lesson overlay's step short (if it is the one showing) when its object is tapped.

#include "course/Lessons.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class TouchAndFinishLessonAction : public platform::Behaviour {
 public:
  platform::Ref<Lessons> lessons;  // may be empty: then nothing happens
  int lessonId = 0;

  void onTapped() override;
};
