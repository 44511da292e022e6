#pragma once
// The reserve level's forward flight, on the camera object next to SystemKilling: every physics
// step the camera moves along +z by DoubleSpeed; the next step's distance is `speed` (Go) or
// `speed` plus the AnimSpeed curve sampled at the course fraction. It also rolls the camera about
// its flight axis when TriggerOther asks. Switched off, it neither moves nor rolls the camera.

#include "platform/anim/Curve.h"
#include "platform/core/Behaviour.h"

class CameraAnimation : public platform::Behaviour {
 public:
  // Level data.
  float speed = 0;            // base forward speed (world units per physics step)
  float DoubleSpeed = 0;      // the distance moved in the next physics step
  platform::Curve AnimSpeed;  // extra speed by course fraction
  bool Go = false;            // true: fly at `speed` alone
  float OtherDistance = 0;    // recentring shift (ResetFloat), added to z for the distance flown
  float ReservRotate = 0;     // degrees of roll still to turn
  float RotateSpeed = 0;      // degrees turned per physics step

  // Starts a roll unless one runs (the caller sets ReservRotate and RotateSpeed first).
  void Rotate();

  // Run state.
  float EndDistance = 0;
  float Cof = 0;
  int PuskReserve = 0;  // 1 while a roll runs

  // The course fraction at which the speed curve is sampled: t0 inside (0, 1), else 0. A course
  // length of 0 (guarded; content requires more) gives 0.
  static float curveTime(float distance, float courseLength);

 protected:
  void onStart() override;
  void onFixedUpdate() override;
};
