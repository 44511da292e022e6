#pragma once
// Asks the lesson overlay for a step when any body enters its trigger volume.

#include "course/Lessons.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class TriggerLessonActivator : public platform::Behaviour {
 public:
  platform::Ref<Lessons> lessons;  // may be empty: then nothing happens
  int partId = 0;

  void onTriggerEnter(platform::Collider& other) override;
};
