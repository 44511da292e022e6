/*
 * Drives the carousel's buttons: a tap starts a slide routine, the routine steps the index, waits
 * and refreshes the medal, and the fixed update fades that medal out and in. Each button has its
 * own AssembleInt, matched with the holder's before and after a slide. NoLooper is the lock: a tap
 * clears it and showRoomInFront() sets it again once the slide is over.
 */
#include "course/Base.h"

#include "course/BasisWay.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<Base> registration("Base", [](auto& t) {
  t.field("AssembleInt", &Base::AssembleInt);
  t.field("ObjectAssemble", &Base::ObjectAssemble);
  t.field("TapUp", &Base::TapUp);
  t.field("TapDown", &Base::TapDown);
  t.field("Rooms", &Base::Rooms);
  t.field("aRight1", &Base::aRight1);
  t.field("aRight2", &Base::aRight2);
  t.field("aLeft1", &Base::aLeft1);
  t.field("aLeft2", &Base::aLeft2);
  t.field("SoundL", &Base::SoundL);
  t.field("SoundR", &Base::SoundR);
  t.field("StarsRe", &Base::StarsRe);
  t.field("Med", &Base::Med);
  t.field("MedSprites", &Base::MedSprites);
  t.field("PontWay", &Base::PontWay);
  t.field("WayObject", &Base::WayObject);
  t.state("NoLooper", &Base::NoLooper);
  t.state("ThisMed", &Base::ThisMed);
  t.operation("AssembleFA", &Base::AssembleFA);
  t.operation("AssembleFD", &Base::AssembleFD);
});

// An index outside the key list, or a key not stored yet, reads as medal 0.
int medalOf(platform::Engine& engine, const std::vector<std::string>& keys, int index) {
  if (index < 0 || index >= static_cast<int>(keys.size())) return 0;
  return engine.settings().getInt(keys[index], 0);
}
}  // namespace

void Base::onStart() {
  ThisMed = medalOf(engine(), StarsRe, 0);
}

Base* Base::holder() const {
  platform::SceneObject* o = ObjectAssemble.get();
  return o ? o->getComponent<Base>() : nullptr;
}

// With 5 rooms, 3 goes to 4 and 4 wraps to 0; with no rooms the index stays put.
void Base::AssembleFA() {
  const int n = roomCount();
  if (n > 0) AssembleInt = AssembleInt + 1 >= n ? 0 : AssembleInt + 1;
}

// With 5 rooms, 0 wraps to 4.
void Base::AssembleFD() {
  const int n = roomCount();
  if (n > 0) AssembleInt = AssembleInt - 1 < 0 ? n - 1 : AssembleInt - 1;
}

void Base::playOnPage(int index, const std::string& clip) {
  if (index < 0 || index >= roomCount()) return;
  platform::UiRect* page = Rooms[index].get();
  if (!page) return;
  if (auto* player = page->object().getComponent<platform::Animation>()) player->play(clip);
}

void Base::onTapped() {
  const platform::UiImage* way = PontWay.get();
  // A tap counts only while the PontWay image is nearly opaque, no slide is running and there are
  // rooms.
  if (!(way && way->alpha() > 0.9f) || !NoLooper || roomCount() == 0) return;
  NoLooper = false;
  // Another button may have moved the carousel since this one was last tapped, so the holder's
  // index is taken first.
  if (Base* h = holder()) AssembleInt = h->AssembleInt;
  auto* source = object().getComponent<platform::AudioSource>();
  if (TapUp) {
    startRoutine(NextSlide(), "NextSlide");
    if (source && SoundR) source->playOneShot(SoundR);
  }
  if (TapDown) {
    startRoutine(PreviousSlide(), "PreviousSlide");
    if (source && SoundL) source->playOneShot(SoundL);
  }
  if (platform::SceneObject* o = WayObject.get()) {
    if (auto* indicator = o->getComponent<BasisWay>()) {
      indicator->GoInNew = static_cast<float>(AssembleInt);
      indicator->Process = 1;
    }
  }
}

void Base::showRoomInFront() {
  ThisMed = medalOf(engine(), StarsRe, AssembleInt);
  const bool noMedal =
      AssembleInt < static_cast<int>(StarsRe.size()) && StarsRe[AssembleInt] == kNoMedal;
  ThisMedReset_ = noMedal ? -1 : 1;
  NoLooper = true;
}

platform::Routine Base::NextSlide() {
  // The leaving page's clip must start before AssembleFA() moves the index, the arriving page's
  // after it.
  playOnPage(AssembleInt, aRight2);
  AssembleFA();
  playOnPage(AssembleInt, aRight1);
  co_await platform::waitSeconds(0.333);
  showRoomInFront();
  // The holder steps only after the wait. A button that is its own holder has already moved its
  // index, and a second step would skip a room.
  if (Base* h = holder(); h && h != this) h->AssembleFA();
}

platform::Routine Base::PreviousSlide() {
  playOnPage(AssembleInt, aLeft1);
  AssembleFD();
  playOnPage(AssembleInt, aLeft2);
  co_await platform::waitSeconds(0.333);
  showRoomInFront();
  if (Base* h = holder(); h && h != this) h->AssembleFD();
}

void Base::onFixedUpdate() {
  platform::UiImage* med = Med.get();
  if (!med || ThisMedReset_ == 0) return;
  auto change = [med](float delta) {
    med->setFillAmount(med->fillAmount + delta);
    med->setAlpha(med->alpha() + delta);
  };
  // Fades by 0.1 per physics step: from full alpha about ten steps out, then the picture is
  // swapped while invisible and state 2 takes about ten steps back in. State -1 stops at the
  // hidden medal.
  if (ThisMedReset_ == 1 || ThisMedReset_ == -1) {
    if (med->alpha() > 0) {
      change(-0.1f);
      return;
    }
    if (ThisMedReset_ == -1) {
      ThisMedReset_ = 0;
      return;
    }
    ThisMedReset_ = 2;
    // A stored medal value outside the pictures keeps the picture shown.
    if (ThisMed >= 0 && ThisMed < static_cast<int>(MedSprites.size()))
      med->sprite = MedSprites[ThisMed];
    return;
  }
  if (med->alpha() < 1) {
    change(0.1f);
  } else {
    ThisMedReset_ = 0;
  }
}
