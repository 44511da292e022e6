#pragma once
// The finish line of a reserve level (on its trigger volume). When the camera crosses it, the
// flight and the reserve stop, the level's records are stored (highest opened level, distance,
// stars from the hits left), the finish panel is filled, the status display hides, and the camera
// glides on to a rest point where the finish panel opens and the celebration object comes on.
// The static GetMaxFinishedRoom tells the menu which level tiles are open.

#include <string>
#include <string_view>

#include "names/SaveKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Settings;
}

class CameraAnimation;
class FinishPanel;
class GameOverUI;
class PausePanel;
class StatusUI;
class SystemKilling;

class Finish : public platform::Behaviour {
 public:
  // Level data.
  int NewAssembleL = 0;                        // level index opened by finishing this level
  std::string AssembleName;                    // settings key of the level's best distance
  float ReserveDist = 0;                       // course distance at which the camera comes to rest
  platform::Ref<platform::SceneObject> Salut;  // switched on at rest
  int availableHits = 0;  // hit allowance; lowered by contacts, the star count after the finish
  std::string starsKey;   // settings key of the level's best star count

  static constexpr std::string_view SaveFinishKey = names::key::AssembleL;

  // The highest opened level index ("AssembleL", default 0): tile p of the level menu is open
  // exactly when this is >= p.
  static int GetMaxFinishedRoom(const platform::Settings& settings);

  // Turns availableHits into stars (<= 0: 0, 1-2: 1, 3-4: 2, >= 5: 3), stores them if they beat
  // the stored best.
  void CheckHitsToStars();
  static int starsForHits(int hits);

  // The recentring shift (set by ResetFloat); added to the camera's z for the distance flown.
  float ResetFloatAdd() const { return resetFloatAdd_; }
  void setResetFloatAdd(float shift) { resetFloatAdd_ = shift; }

  void onTriggerEnter(platform::Collider& other) override;

  // Run state, for tests and reports.
  int Process = 0;  // 0 waiting, 1 gliding, 2 at rest
  float LocalDistance = 0;
  int GetHits = 0;
  bool crossingPending() const { return pending_.get() != nullptr; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onFixedUpdate() override;

 private:
  // The pause button is enabled and opaque: the line counts.
  bool lineOpen() const;
  void cross(platform::SceneObject& camera);
  void glide();

  platform::Ref<GameOverUI> GameOverUi;
  platform::Ref<PausePanel> PausePanel_;
  platform::Ref<FinishPanel> FinishPanel_;
  platform::Ref<StatusUI> StatusUi;
  platform::Ref<SystemKilling> SystemKilling_;
  platform::Ref<CameraAnimation> CameraAnimation_;
  platform::Ref<platform::SceneObject> CameraObject;
  // A camera whose crossing was refused while the pause panel was still fading.
  platform::Ref<platform::SceneObject> pending_;
  float resetFloatAdd_ = 0;
};
