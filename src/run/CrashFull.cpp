/*
 * Carries a glass target from its break to its removal. CrashToShards runs once: it credits the
 * run, stops the platform, fires the blast, hides the body, places the next shard set and starts
 * AdditionalPart, which fades a lesson's arrow if there is one and destroys the target. onStart
 * must have found CloneCentre beforehand for the shards to be moved out from under the body. The
 * trigger path is separate: glassEntered halts the platform, plays the sound through SoundPlay
 * and, on the listener, switches off what arrived.
 */
#include "run/CrashFull.h"

#include "platform/anim/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ArrowHolder.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "run/BaseSystem.h"
#include "run/Explosion.h"
#include "run/PlatformControl.h"
#include "run/PlayOnce.h"
#include "run/ResetPyramide.h"
#include "run/SceneLookup.h"
#include "run/ShotCentre.h"
#include "run/TagKind.h"

namespace {
const platform::Registration<CrashFull> registration("CrashFull", [](auto& t) {
  t.field("Is_pyramide", &CrashFull::Is_pyramide);
  t.field("FullObject", &CrashFull::FullObject);
  t.field("ReflectionObject", &CrashFull::ReflectionObject);
  t.field("Explosion", &CrashFull::Explosion);
  t.field("ShardSets", &CrashFull::ShardSets);
  t.field("If_on_platform", &CrashFull::If_on_platform);
  t.field("ArrowT", &CrashFull::ArrowT);
  t.state("CloneCentre", &CrashFull::CloneCentre);
  t.state("_i", &CrashFull::_i);
  t.state("_s", &CrashFull::_s);
  t.state("BaseComponent", &CrashFull::BaseComponent);
  t.operation("SoundPlay", &CrashFull::SoundPlay);
  t.operation("AdditionalPart", &CrashFull::AdditionalPart);
});
}  // namespace

void CrashFull::onStart() {
  // Every glass target of a scene asks for the same two objects as it starts.
  SceneLookup& lookup = SceneLookup::of(engine());
  if (platform::SceneObject* clones = lookup.find("Pyramides")) CloneCentre = clones->transform();
  if (platform::SceneObject* camera = lookup.find("Main Camera"))
    BaseComponent = camera->getComponent<BaseSystem>();
}

void CrashFull::onUpdate() {
  platform::Transform* arrow = ArrowT.get();
  if (!arrow) {
    // Only a lesson's target has an arrow (set by its content, before the first frame): the
    // others ask the engine to skip this hook from now on.
    Behaviour::onUpdate();
    return;
  }
  // Holds the arrow's y angle at 0 and keeps x and z: (10, 35, 5) becomes (10, 0, 5).
  const glm::vec3 e = arrow->eulerAngles();
  arrow->setEulerAngles({e.x, 0, e.z});
}

void CrashFull::CrashToShards(int shards_index, ShotCentre* info_back) {
  if (!_i) return;
  // Cleared before any other work, so a shot and a collision on the same target cannot break it
  // twice.
  _i = false;

  if (Is_pyramide && info_back) {
    if (auto* run = info_back->object().getComponent<BaseSystem>())
      run->startRoutine(run->EnergyAdd_p(), "EnergyAdd_p");
  }
  if (If_on_platform) If_on_platform->stopAllRoutines();

  if (platform::SceneObject* blastObject = Explosion.get()) {
    // The field `Explosion` hides the component class of the same name here.
    auto* blast = blastObject->getComponent<::Explosion>();
    // inStart reads the tag of Touched to choose the kind of blast, so it is set first.
    if (blast) blast->Touched = object();
    blastObject->transform().setLocalPosition({0, 0, engine().random().range(-1.0f, 0.0f)});
    // Active before inStart, which plays the sound only through an active source.
    blastObject->setActive(true);
    if (blast) blast->inStart(1);
  }

  if (platform::SceneObject* body = FullObject.get()) {
    if (auto* renderer = body->getComponent<platform::MeshRenderer>()) renderer->setEnabled(false);
    if (auto* collider = body->getComponent<platform::MeshCollider>()) collider->setEnabled(false);
    if (auto* rigidbody = body->getComponent<platform::Rigidbody>()) rigidbody->setKinematic(true);
  }
  if (ReflectionObject) ReflectionObject->setEnabled(false);

  // The next shard set, wrapping to the first; the index is shared by all targets through the
  // shooter.
  const int sets = static_cast<int>(ShardSets.size());
  // With 3 sets, 0 gives 1, while 2 gives 3, which wraps to 0; with no sets the result is 0 as
  // well.
  int k = shards_index + 1;
  if (k >= sets || k < 0) k = 0;
  if (sets > 0) {
    if (platform::SceneObject* set = ShardSets[static_cast<std::size_t>(k)].get()) {
      platform::Transform& s = set->transform();
      // Under the body first, so that local position 0 means the body's own origin; then under
      // CloneCentre, so that the shards no longer hang on the body.
      if (FullObject) s.setParent(&FullObject->transform(), true);
      s.setLocalPosition({0, 0, 0});
      s.setLocalEulerAngles({0, 0, 180.0f * static_cast<float>(engine().random().range(0, 2))});
      if (CloneCentre) s.setParent(CloneCentre.get(), true);
      set->setActive(true);
      if (auto* reset = set->getComponent<ResetPyramide>()) reset->ResetPositions();
    }
  }
  if (info_back) info_back->pyramide_index = k;

  startRoutine(AdditionalPart(), "AdditionalPart");
}

platform::Routine CrashFull::AdditionalPart() {
  // The target has to outlive the call to CrashToShards: CollisionFullCrash still reads its
  // BaseComponent afterwards.
  co_await platform::waitFixedStep();
  ArrowHolder* lesson = object().getComponent<ArrowHolder>();
  platform::SceneObject* arrow = lesson ? lesson->arrowObject() : nullptr;
  if (!arrow) {
    object().destroy();
    co_return;
  }
  // A lesson's pointer arrow fades out before the arrow's holder and the target go.
  if (auto* player = arrow->getComponent<platform::Animation>()) player->stop();
  // Held as Refs and tested again after waiting, because the arrow may be destroyed between steps.
  platform::Ref<platform::SpriteRenderer> sprite(arrow->getComponent<platform::SpriteRenderer>());
  platform::Ref<platform::SceneObject> arrowRef(arrow);
  while (sprite && sprite->color.a > 0) {
    // An alpha of 1 takes about 20 fixed steps to fade.
    sprite->color.a -= 0.05f;
    co_await platform::waitFixedStep();
  }
  if (arrowRef) {
    if (platform::SceneObject* holder = arrowRef->parent()) holder->destroy();
  }
  object().destroy();
}

void CrashFull::onTriggerEnter(platform::Collider& other) {
  glassEntered(other.object());
}

void CrashFull::glassEntered(platform::SceneObject& other) {
  if (tagKind(other.tag()) != TagKind::Glass) return;
  if (If_on_platform) If_on_platform->stopAllRoutines();
  startRoutine(SoundPlay(), "SoundPlay");
  // On other objects this component stops at the sound; the listener also switches off the parent
  // of the object that entered, not just that object.
  if (object().name() == "Listener") {
    if (platform::SceneObject* target = other.parent()) target->setActive(false);
  }
}

platform::Routine CrashFull::SoundPlay() {
  // Glass that enters during the two fixed steps after a sound adds no second one.
  if (!_s) co_return;
  _s = false;
  if (platform::AudioSource* source = audioSourceOf(&object())) playOnce(source, source->clip);
  co_await platform::waitFixedStep();
  co_await platform::waitFixedStep();
  _s = true;
}
