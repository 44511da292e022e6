#pragma once
// The marker of the player's best distance in a reserve level not finished yet: when created it
// stands at z = the stored best distance (0 in a level never played) and its visible part comes
// on 7 seconds into the level; in a level already finished it is switched off from the start.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class RecordUse : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> FinishObj;  // carries the level's Finish
  platform::Ref<platform::SceneObject> Sprite;     // the visible part

  int Distance = 0;  // the stored best distance

  platform::Routine ShowSprite();

 protected:
  void onCreate() override;
  void onStart() override;
};
