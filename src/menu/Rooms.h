#pragma once
// One room of a room menu, on the room's group object: the scene it starts and the sprites drawn
// for it in the 3D scene. `LevelImage` carries the box collider the room is tapped on; its
// parent object is the room's group, named by the room's index in the menu's list.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class Rooms : public platform::Component {
 public:
  std::string SceneName;
  platform::Ref<platform::SpriteRenderer> StarsOnLevel;
  platform::Ref<platform::SpriteRenderer> LevelImage;
  platform::Ref<platform::SpriteRenderer> GlowImage;
};
