/*
 * Plays keyframed curves onto MainObject's position and angles, one pass per physics step. A
 * Listener entering the trigger leads to ReCalculation, which records the starting pose and the
 * curve lengths and starts a routine for each armed program. The routines call transformPass and
 * rotationPass, and both advance their three axes through axisStep. The use_ flags arm a program
 * and are spent when it starts, while the using_ flags decide whether a running routine moves the
 * object or idles. MovePods plays a curve of its own and then switches both using_ flags on.
 */
#include "run/PlatformControl.h"

#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "run/CrashFull.h"

namespace {
const platform::Registration<PlatformControl> registration("PlatformControl", [](auto& t) {
  t.field("MainObject", &PlatformControl::MainObject);
  t.field("Pyramide_on_this", &PlatformControl::Pyramide_on_this);
  t.field("use_transform", &PlatformControl::use_transform);
  t.field("andTranslate", &PlatformControl::andTranslate);
  t.field("t_clip_speed", &PlatformControl::t_clip_speed);
  t.field("t_clip_X", &PlatformControl::t_clip_X);
  t.field("t_clip_Y", &PlatformControl::t_clip_Y);
  t.field("t_clip_Z", &PlatformControl::t_clip_Z);
  t.field("t_cycles", &PlatformControl::t_cycles);
  t.field("use_rotation", &PlatformControl::use_rotation);
  t.field("r_clip_speed", &PlatformControl::r_clip_speed);
  t.field("r_clip_X", &PlatformControl::r_clip_X);
  t.field("r_clip_Y", &PlatformControl::r_clip_Y);
  t.field("r_clip_Z", &PlatformControl::r_clip_Z);
  t.field("r_cycles", &PlatformControl::r_cycles);
  t.field("speedOfPods", &PlatformControl::speedOfPods);
  t.field("clip_PodsBack", &PlatformControl::clip_PodsBack);
  t.state("using_transform", &PlatformControl::using_transform);
  t.state("transform_point", &PlatformControl::transform_point);
  t.state("t_read", &PlatformControl::t_read);
  t.state("t_read_positive", &PlatformControl::t_read_positive);
  t.state("t_read_max", &PlatformControl::t_read_max);
  t.state("t_back", &PlatformControl::t_back);
  t.state("using_rotation", &PlatformControl::using_rotation);
  t.state("rotation_point", &PlatformControl::rotation_point);
  t.state("r_read", &PlatformControl::r_read);
  t.state("r_read_positive", &PlatformControl::r_read_positive);
  t.state("r_read_max", &PlatformControl::r_read_max);
  t.state("r_back", &PlatformControl::r_back);
  t.operation("ReCalculation", &PlatformControl::ReCalculation);
  t.operation("ProcessOf_transform", &PlatformControl::ProcessOf_transform);
  t.operation("ProcessOf_rotation", &PlatformControl::ProcessOf_rotation);
  t.operation("MovePods", &PlatformControl::MovePods);
});

// One step of one axis of a program; returns the curve value to apply, or false when the axis
// does not move in this step.
bool axisStep(float& cycles, float& read, float& readPositive, float readMax, float& back,
              float speed, const platform::Curve& curve, float& value) {
  // A cycle is one pass in one direction, so 2 cycles go there and back; at 0 the axis is left
  // where it is.
  if (cycles <= 0) return false;
  // readPositive grows on every pass and tells when it is complete, while read is the curve time
  // and falls on the way back. With speed 0.4 and readMax 1 a forward pass reads the curve at
  // about 0.4, 0.8 and 1.2, and the next at 0.8, 0.4 and 0.
  if (readPositive < readMax) {
    readPositive += speed;
    read += back == 0 ? speed : -speed;
    value = curve.evaluate(read);
    return true;
  }
  // The pass is complete: turn round for the next one.
  readPositive = 0;
  // This step only turns the axis round, so the axis pauses for one step between passes.
  cycles -= 1;
  back = back == 0 ? 1.0f : 0.0f;
  return false;
}
}  // namespace

void PlatformControl::onStart() {
  // Copied here because ReCalculation clears the use_ flags, while the routines need a switch that
  // stays on.
  using_transform = use_transform;
  using_rotation = use_rotation;
  if (Pyramide_on_this) Pyramide_on_this->If_on_platform = *this;
}

void PlatformControl::onTriggerEnter(platform::Collider& other) {
  listenerEntered(other.object());
}

void PlatformControl::listenerEntered(const platform::SceneObject& other) {
  if (other.tag() == names::tag::Listener) ReCalculation();
}

// Hangs the parent of Pyramide_on_this under MainObject, so that it travels with the moving
// platform; without such a parent nothing is carried.
void PlatformControl::carryTarget() {
  if (!Pyramide_on_this || !MainObject) return;
  if (platform::Transform* parent = Pyramide_on_this->transform().parent())
    parent->setParent(MainObject.get(), true);
}

void PlatformControl::ReCalculation() {
  if (!MainObject) return;
  if (use_transform) {
    // Disarmed before the start, so a second Listener cannot launch another routine that would
    // advance the same counters twice per step.
    use_transform = false;
    carryTarget();
    // The curve values are offsets from this point, so it has to be read before the first pass
    // moves the object.
    transform_point = MainObject->localPosition();
    t_read_max = {t_clip_X.length(), t_clip_Y.length(), t_clip_Z.length()};
    startRoutine(ProcessOf_transform(), "ProcessOf_transform");
  }
  if (use_rotation) {
    use_rotation = false;
    carryTarget();
    rotation_point = MainObject->eulerAngles();
    r_read_max = {r_clip_X.length(), r_clip_Y.length(), r_clip_Z.length()};
    startRoutine(ProcessOf_rotation(), "ProcessOf_rotation");
  }
}

void PlatformControl::transformPass() {
  platform::Transform* main = MainObject.get();
  if (!main) return;
  const platform::Curve* curves[3] = {&t_clip_X, &t_clip_Y, &t_clip_Z};
  for (int a = 0; a < 3; ++a) {
    float value = 0;
    // The axes run independently, each with its own cycles and curve length, so one at rest does
    // not hold up the others.
    if (!axisStep(t_cycles[a], t_read[a], t_read_positive[a], t_read_max[a], t_back[a],
                  t_clip_speed, *curves[a], value))
      continue;
    // With andTranslate the curve value is the distance moved in this step and adds up over the
    // pass. Otherwise it is the offset from the start: a start x of 2 and a value of 0.5 put x at
    // 2.5.
    if (andTranslate) {
      glm::vec3 delta(0.0f);
      delta[a] = value;
      main->translate(delta, platform::Space::Self);
    } else {
      glm::vec3 p = main->localPosition();
      p[a] = transform_point[a] + value;
      main->setLocalPosition(p);
    }
  }
}

void PlatformControl::rotationPass() {
  platform::Transform* main = MainObject.get();
  if (!main) return;
  const platform::Curve* curves[3] = {&r_clip_X, &r_clip_Y, &r_clip_Z};
  for (int a = 0; a < 3; ++a) {
    float value = 0;
    if (!axisStep(r_cycles[a], r_read[a], r_read_positive[a], r_read_max[a], r_back[a],
                  r_clip_speed, *curves[a], value))
      continue;
    // Angles are read afresh for each axis, so that setting one starts from what the previous axis
    // has just written.
    glm::vec3 e = main->eulerAngles();
    e[a] = rotation_point[a] + value;
    main->setEulerAngles(e);
  }
}

// The programs run one pass per physics step for as long as the platform is active: one routine
// that loops, rather than one that starts itself anew every step (a coroutine frame per step).
platform::Routine PlatformControl::ProcessOf_transform() {
  for (;;) {
    // A cleared flag only pauses the program: the loop keeps waiting and picks up at the same
    // counters once the flag is set again.
    if (using_transform) transformPass();
    co_await platform::waitFixedStep();
  }
}

platform::Routine PlatformControl::ProcessOf_rotation() {
  for (;;) {
    if (using_rotation) rotationPass();
    co_await platform::waitFixedStep();
  }
}

platform::Routine PlatformControl::MovePods() {
  if (!MainObject) co_return;
  // During its return the pod cannot be shot but still counts as an obstacle.
  MainObject->object().setTag(std::string(names::tag::OnlyShot));
  float e = 0;
  // The reference is fetched again after each wait, so the routine ends quietly if the object has
  // gone meanwhile.
  while (platform::Transform* main = MainObject.get()) {
    // The curve is read from time 0 up to but not including its length: with length 1 and
    // speedOfPods 0.5 the pod moves twice, at 0 and 0.5, and the next step restores its tag and
    // the programs.
    if (!(e < clip_PodsBack.length())) {
      main->object().setTag(std::string(names::tag::ShotPod));
      using_rotation = true;
      using_transform = true;
      co_return;
    }
    main->translate({0, 0, clip_PodsBack.evaluate(e)}, platform::Space::Self);
    e += speedOfPods;
    co_await platform::waitFixedStep();
  }
}
