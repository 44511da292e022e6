#pragma once
// A listener for the press effect's pointer events. No class of the game implements it.

namespace HomeTools::Input {

class IButton {
 public:
  virtual ~IButton() = default;
  virtual void TouchDown() = 0;
  virtual void TouchUp() = 0;
  virtual void TouchClick() = 0;
  virtual void TouchEnter() = 0;
  virtual void TouchExit() = 0;
};

}  // namespace HomeTools::Input
