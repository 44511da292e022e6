/*
 * Defines the destructor where SceneObject is complete, as destroying the roots requires.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace platform {

Scene::~Scene() = default;

}  // namespace platform
