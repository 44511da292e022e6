/*
 * Ends a run in stages kept in Process. A camera entering the trigger either crosses at once or
 * waits in pending_ until a physics step finds the line open; cross then stops the run and stores
 * its results, and glide carries the camera to rest. Collaborators are looked up at creation, and
 * most again at the crossing if still empty, because parts of the scene may come on later.
 */
#include "course/Finish.h"

#include <cmath>

#include "course/CameraAnimation.h"
#include "course/FindByType.h"
#include "course/FinishPanel.h"
#include "course/GameOverUI.h"
#include "course/PausePanel.h"
#include "course/StatusUI.h"
#include "course/SystemKilling.h"
#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<Finish> registration("Finish", [](auto& t) {
  t.field("NewAssembleL", &Finish::NewAssembleL);
  t.field("AssembleName", &Finish::AssembleName);
  t.field("ReserveDist", &Finish::ReserveDist);
  t.field("Salut", &Finish::Salut);
  t.field("availableHits", &Finish::availableHits);
  t.field("starsKey", &Finish::starsKey);
  t.state("Process", &Finish::Process);
  t.state("LocalDistance", &Finish::LocalDistance);
  t.state("GetHits", &Finish::GetHits);
  t.operation("CheckHitsToStars", &Finish::CheckHitsToStars);
  t.check([](const Finish& f) -> std::string {
    const float glide = f.ReserveDist - f.transform().position().z;
    // The returned text is the error, and an empty string means the data passed. A line at z 100
    // with ReserveDist 100 is refused.
    if (!(glide > 0))
      return "field 'ReserveDist': the rest point must lie beyond the line (ReserveDist - z is " +
             std::to_string(glide) + ")";
    return {};
  });
});

// Lowest pause button alpha at which the line counts as open: 0.85 is refused, 0.9 accepted.
constexpr float kOpenButtonAlpha = 0.9f;
// The glide ends this far before ReserveDist, because its steps shrink toward 0 and a long glide
// would otherwise hardly arrive.
constexpr float kRestReach = 1.5f;

}  // namespace

int Finish::GetMaxFinishedRoom(const platform::Settings& settings) {
  return settings.getInt(SaveFinishKey, 0);
}

int Finish::starsForHits(int hits) {
  if (hits <= 0) return 0;
  if (hits <= 2) return 1;
  if (hits <= 4) return 2;
  return 3;
}

// Call this once per run, since it overwrites its own input: 5 hits become 3 stars, and a second
// call would read that 3 as hits and give 2.
void Finish::CheckHitsToStars() {
  const int stars = starsForHits(availableHits);
  availableHits = stars;
  // GetHits is the best read in onStart, so an equal or lower result writes nothing.
  if (GetHits < stars && !starsKey.empty()) engine().settings().setInt(starsKey, stars);
}

void Finish::onCreate() {
  const platform::Engine& e = engine();
  findByType(GameOverUi, e);
  findByType(PausePanel_, e);
  findByType(FinishPanel_, e);
  findByType(StatusUi, e);
  findByType(SystemKilling_, e);
  findByType(CameraAnimation_, e);
}

void Finish::onStart() {
  // Length of the glide, the divisor in glide(): a line at z 100 with ReserveDist 110 gives 10.
  LocalDistance = ReserveDist - transform().position().z;
  GetHits = starsKey.empty() ? 0 : engine().settings().getInt(starsKey, 0);
}

bool Finish::lineOpen() const {
  const PausePanel* pause = PausePanel_.get();
  // Without a pause panel or button the line stays closed.
  const platform::UiImage* button = pause ? pause->pauseButton.get() : nullptr;
  return button && button->enabled() && button->alpha() >= kOpenButtonAlpha;
}

void Finish::onTriggerEnter(platform::Collider& other) {
  platform::Rigidbody* body = other.attachedRigidbody();
  // The collider may sit on a child of the moving body, so the tag is read from the body's object
  // when there is one.
  platform::SceneObject& entering = body ? body->object() : other.object();
  if (entering.tag() != names::tag::Camera) return;
  // lineOpen only reads the stored reference, so a panel that appeared after creation has to be
  // picked up first.
  findByType(PausePanel_, engine());
  if (lineOpen()) {
    cross(entering);
    return;
  }
  // Refused while the pause panel fades: taken up as soon as the pause button is opaque again
  // (never after the run has ended by the reserve, which disables the button for good).
  if (Process == 0) pending_ = platform::Ref<platform::SceneObject>(entering);
}

void Finish::cross(platform::SceneObject& camera) {
  platform::Engine& e = engine();
  pending_.reset();
  CameraObject = platform::Ref<platform::SceneObject>(camera);
  // Reserve and flight stop first, so neither ends the run nor moves the camera while the glide is
  // under way.
  if (SystemKilling* reserve = findByType(SystemKilling_, e)) reserve->setEnabled(false);
  if (CameraAnimation* flight = findByType(CameraAnimation_, e)) flight->setEnabled(false);
  PausePanel* pause = findByType(PausePanel_, e);
  // This also makes lineOpen false, so another trigger contact does not cross again while the
  // button stays disabled.
  if (pause && pause->pauseButton) pause->pauseButton->setEnabled(false);
  if (GameOverUI* over = findByType(GameOverUi, e)) over->DeactivateUi();
  if (pause && pause->panel) pause->panel->object().setActive(false);

  platform::Settings& s = e.settings();
  // The opened level only rises; replaying an early level keeps later ones open.
  if (s.getInt(SaveFinishKey, 0) < NewAssembleL) s.setInt(SaveFinishKey, NewAssembleL);
  // The shift restores the distance lost to recentring: z 40.7 with a shift of 112 gives 152.
  const int meters = static_cast<int>(std::trunc(camera.transform().position().z + resetFloatAdd_));
  if (!AssembleName.empty()) s.setInt(AssembleName, meters);
  // Must come before SetupInfo, which takes availableHits as the star count.
  CheckHitsToStars();
  if (FinishPanel* panel = findByType(FinishPanel_, e)) {
    panel->SetupInfo(meters, availableHits);
    panel->disableMusic = true;
  }
  if (StatusUI* status = findByType(StatusUi, e)) status->StartHideStatus();
  Process = 1;
}

void Finish::onFixedUpdate() {
  if (Process == 0) {
    platform::SceneObject* camera = pending_.get();
    // A waiting camera must also be strictly past the line's z, so an early contact with the
    // volume does not finish the run ahead of the line.
    if (camera && lineOpen() && camera->transform().position().z > transform().position().z) {
      cross(*camera);
    }
    return;
  }
  if (Process == 1) {
    glide();
  } else if (FinishPanel* panel = FinishPanel_.get()) {
    panel->Open();
  }
}

void Finish::glide() {
  platform::SceneObject* camera = CameraObject.get();
  if (!camera) return;
  platform::Transform& t = camera->transform();
  glm::vec3 p = t.position();
  // One unit per step at the line, falling linearly to 0 at the rest point. A glide length of 0
  // or less is refused at load; guarded here by resting at once.
  if (p.z + resetFloatAdd_ < ReserveDist && LocalDistance > 0) {
    // With a length of 10, the step is 1 at the line, 0.5 when 5 units past it and 0.1 at 9.
    p.z += (100 - (p.z - transform().position().z) * 100 / LocalDistance) / 100;
    t.setPosition(p);
  }
  if (p.z + kRestReach + resetFloatAdd_ > ReserveDist || !(LocalDistance > 0)) {
    if (Salut) Salut->setActive(true);
    Process = 2;
    if (FinishPanel* panel = findByType(FinishPanel_, engine())) panel->Open();
  }
}
