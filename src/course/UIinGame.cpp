/*
 * Starts the hint's clip, then waits for the camera or listener to enter. The entry only sets
 * fading_; the fade itself runs in onFixedUpdate and ends by destroying the object that holds this
 * component, which need not be AN.
 */
#include "course/UIinGame.h"

#include <filesystem>

#include "names/Tags.h"
#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace {
const platform::Registration<UIinGame> registration("UIinGame",
                                                    [](auto& t) { t.field("AN", &UIinGame::AN); });

std::string stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}
}  // namespace

void UIinGame::onStart() {
  platform::SceneObject* an = AN.get();
  if (!an) {
    engine().log().warning("UIinGame on " + object().name() + ": no AN");
    return;
  }
  auto* sprite = an->getComponent<platform::SpriteRenderer>();
  auto* player = an->getComponent<platform::Animation>();
  if (!sprite || !player) return;
  // The sprite's file name without folder and extension selects the clip: "ui/Arrow.png" gives
  // "Arrow". Other names play nothing.
  const std::string name = stem(sprite->sprite.path);
  if (name == "Arrow" || name == "Notify") player->play(name);
}

void UIinGame::onTriggerEnter(platform::Collider& other) {
  const std::string& tag = other.object().tag();
  if (tag != names::tag::Listener && tag != names::tag::Camera) return;
  if (platform::SceneObject* an = AN.get())
    if (auto* player = an->getComponent<platform::Animation>()) player->stop();
  fading_ = true;
}

void UIinGame::onFixedUpdate() {
  if (!fading_) return;
  platform::SceneObject* an = AN.get();
  auto* sprite = an ? an->getComponent<platform::SpriteRenderer>() : nullptr;
  // Without a sprite there is nothing to fade, so the object is removed on the next physics step.
  if (sprite && sprite->color.a > 0) {
    // From full opacity the alpha passes zero on the 15th step, since 14 steps take off only 0.98.
    sprite->color.a -= 0.07f;
    if (sprite->color.a > 0) return;
  }
  fading_ = false;
  object().destroy();
}
