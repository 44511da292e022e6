#pragma once
// The reserve of a reserve level, on the camera object next to CameraAnimation: a number from 0
// to 100 that the flight spends (one point per Convertation world units), obstacle contacts cut by
// 40 (BadlySet) and pick-ups refill (AddReserv, capped at 100). When it falls to 0.5 the run ends
// once: the game-over panel opens, the lesson overlay and the pause button go, the best distance is
// stored, and the camera then slows by 0.01 per step until it stands still. Switched off (finish,
// panels), the reserve does not drain.

#include <memory>
#include <string>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "run/BadlyReceiver.h"

class CameraAnimation;
class Finish;
class GameOverUI;
class PausePanel;
class StatusUI;

class SystemKilling : public platform::Behaviour, public BadlyReceiver {
 public:
  // Level data.
  float MaxDistance = 0;   // course length (progress bar, speed curve)
  float ReserveAdd = 0;    // amount waiting to be added (AddReserved)
  float Convertation = 1;  // world units of flight per reserve point
  std::shared_ptr<const platform::AudioClip> Sound_GameOver;
  platform::Ref<platform::SceneObject> NoCollision;  // switched on at game over
  platform::Ref<platform::SceneObject> Lessons;      // may be empty; switched off at game over

  // Adds ReserveAdd (capped at 100), clears it and shows the refill pulse.
  void AddReserv();
  // An obstacle contact: reserve - 40 and one allowed hit fewer.
  void BadlySet() override;
  // Pushes the reserve and the course progress to the status display.
  void RenderState();

  float ResetFloatAdd() const { return resetFloatAdd_; }
  void setResetFloatAdd(float shift) { resetFloatAdd_ = shift; }

  // Run state.
  float ReserveFloat = 100;
  float SpeedDown = 0;
  bool EndReserve = false;
  int CycleBadly = 0;  // 3 once the run has ended by the reserve
  int ScoreNaw = 0;
  bool EnabledGameOver = false;

 protected:
  void onCreate() override;
  void onFixedUpdate() override;

 private:
  void gameOverOnce();
  // The distance flown: z plus the recentring shift.
  float distance() const;

  platform::Ref<GameOverUI> GameOverUi;
  platform::Ref<StatusUI> StatusUi;
  platform::Ref<PausePanel> PausePanel_;
  platform::Ref<Finish> Finish_;
  float resetFloatAdd_ = 0;
};
