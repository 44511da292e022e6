#pragma once
// Asks the lesson overlay for a step when its object is tapped.

#include "course/Lessons.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class TouchAndActivateNewLesson : public platform::Behaviour {
 public:
  platform::Ref<Lessons> lessons;  // may be empty: then nothing happens
  int lessonId = 0;

  void onTapped() override;
};
