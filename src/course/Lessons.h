#pragma once
// The lesson overlay: shows one lesson step at a time — sets its text, fades the overlay in,
// holds it for the step's time and fades it out. A step asked for while another shows waits its
// turn (only the latest request waits); the step last started is not started again.

#include <optional>
#include <vector>

#include "course/LessonBlock.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiText.h"

class Lessons : public platform::Behaviour {
 public:
  std::vector<LessonBlock> parts;
  std::vector<platform::Ref<platform::Graphic>> elements;  // the first one leads the fades
  platform::Ref<platform::UiText> lessonText;
  float animationSpeed = 0.1f;

  void ActivatePart(int id);
  void FinishCurrentPart(int id);

  int currentPartId() const { return currentPartId_; }
  int awaitPartForActivate() const { return awaitPartForActivate_; }
  bool showing() const { return currentPart_.has_value(); }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  float leadAlpha() const;
  void fadeTowards(float target);
  void setAlpha(float alpha);

  std::optional<LessonBlockUse> currentPart_;
  int currentPartId_ = -1;
  int awaitPartForActivate_ = -1;
};
