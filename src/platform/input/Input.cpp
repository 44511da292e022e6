/*
 * Turns SDL events, scripted steps and fed steps into one touch, mouse and key state per frame.
 * Steps wait in queues until beginFrame() adds the script steps that are due and plays the queues
 * into the state the getters read. What is down is therefore known twice: as of the latest queued
 * step (claimed_, lastQueued_, queuedHeld_, queuedButtons_) and as of the last sample (tracked_,
 * keyHeld_, mouseHeld_). The pointer position, mouse presence and the touch-screen flag skip the
 * queues and change at once.
 */
#include "platform/input/Input.h"

#include <SDL2/SDL_video.h>

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

Input::Input(Engine& engine) : engine_(engine) {}

// ---- feeding

void Input::push(int finger, StepKind kind, glm::vec2 position) {
  steps_.push_back({finger, kind, position});
  pointer_ = position;
  // An id counts as taken from the moment its Down is queued, before any sample shows it;
  // claimFinger depends on this.
  if (kind == StepKind::Down) claimed_.insert(finger);
  if (kind == StepKind::Up || kind == StepKind::Cancel) {
    claimed_.erase(finger);
    lastQueued_.erase(finger);
  } else {
    // Remembered because a cancel made by this class has no position of its own.
    lastQueued_[finger] = position;
  }
}

int Input::claimFinger() {
  // The lowest id that is neither down in the queue nor still shown by the last sample (an id
  // reused within one frame would merge two fingers into one touch).
  auto taken = [&](int id) {
    if (claimed_.count(id)) return true;
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [&](const Tracked& t) { return t.touch.fingerId == id; });
  };
  // With ids 0 and 2 taken the result is 1.
  int id = 0;
  while (taken(id)) ++id;
  return id;
}

glm::vec2 Input::fingerToPixels(float x, float y) const {
  // SDL gives fingers in 0..1 across the window with the origin at the top-left.
  const glm::vec2 screen(engine_.screenSize());
  // The flip makes y grow upwards: y 0.25 on a screen 1000 pixels high becomes 750.
  return {x * screen.x, (1.0f - y) * screen.y};
}

glm::vec2 Input::mouseToPixels(std::uint32_t windowId, int x, int y) const {
  // The mouse comes in window points; the drawn frame may have more pixels (high-DPI screens).
  const glm::vec2 screen(engine_.screenSize());
  glm::vec2 scale(1.0f);
  // An unknown window or an empty size leaves the scale at 1. A window 400 points wide drawn 800
  // pixels wide gives 2, so x 100 becomes 200.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) scale = screen / glm::vec2(static_cast<float>(w), static_cast<float>(h));
  }
  return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

// Translates SDL's finger ids into small ones through sdlFingers_, where an entry lives from the
// finger's down to its up. The first real finger sets touchScreen_, and nothing here clears it
// again.
void Input::fingerEvent(const SDL_TouchFingerEvent& e, StepKind kind) {
  if (!touchScreen_) {
    touchScreen_ = true;
    // The mouse stops being a finger the moment a real one speaks.
    if (mouseFinger_ >= 0) {
      // Queued before the new finger claims an id. The cancel releases the mouse's id in claimed_,
      // but claimFinger still avoids it while tracked_ shows that touch.
      push(mouseFinger_, StepKind::Cancel, lastQueued_[mouseFinger_]);
      mouseFinger_ = -1;
    }
  }
  const glm::vec2 position = fingerToPixels(e.x, e.y);
  auto it = sdlFingers_.find(e.fingerId);
  if (kind == StepKind::Down) {
    if (it != sdlFingers_.end()) return;  // a repeated down for a finger already down
    const int id = claimFinger();
    sdlFingers_[e.fingerId] = id;
    push(id, StepKind::Down, position);
    return;
  }
  if (it == sdlFingers_.end()) return;  // a finger that landed before we listened
  push(it->second, kind, position);
  // Erased only after the push, which reads the id from this entry.
  if (kind != StepKind::Move) sdlFingers_.erase(it);
}

bool Input::handleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse would double the mouse's own touch.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      const StepKind kind = event.type == SDL_FINGERDOWN ? StepKind::Down
                            : event.type == SDL_FINGERUP ? StepKind::Up
                                                         : StepKind::Move;
      fingerEvent(event.tfinger, kind);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // a finger in disguise
      mousePresent_ = true;
      const glm::vec2 p = mouseToPixels(event.motion.windowID, event.motion.x, event.motion.y);
      // Without the left button held, a moving mouse shifts the pointer but makes no touch.
      if (mouseFinger_ >= 0) {
        push(mouseFinger_, StepKind::Move, p);
      } else {
        pointer_ = p;
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      int button = -1;
      if (event.button.button == SDL_BUTTON_LEFT) button = 0;
      if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
      if (button < 0) return false;
      // Only changes are queued, so the real release of a button that cancelEverything() already
      // let go adds no second step.
      if (queuedButtons_[button] != down) {
        queuedButtons_[button] = down;
        buttonSteps_.push_back({button, down});
      }
      mousePresent_ = true;
      const glm::vec2 p = mouseToPixels(event.button.windowID, event.button.x, event.button.y);
      pointer_ = p;
      if (button == 0 && !touchScreen_) {
        if (down && mouseFinger_ < 0) {
          // Looks only at claimed_, so a click right after a lift is touch 0 again; if that lift
          // is still in the queue, applyPointerSteps holds the new Down for the following sample.
          mouseFinger_ = claimed_.count(0) ? claimFinger() : 0;  // the mouse is touch 0
          push(mouseFinger_, StepKind::Down, p);
        } else if (!down && mouseFinger_ >= 0) {
          push(mouseFinger_, StepKind::Up, p);
          mouseFinger_ = -1;
        }
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = keyFromSdl(event.key.keysym.sym);
      if (key == Key::Unknown) return false;
      if (event.type == SDL_KEYDOWN && event.key.repeat) return true;  // held, not a new press
      const bool down = event.type == SDL_KEYDOWN;
      if (queuedHeld_[index(key)] != down) {
        queuedHeld_[index(key)] = down;
        keySteps_.push_back({key, down});
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mousePresent_ = false;
      return false;
    default:
      return false;
  }
}

// Finger ids are used as given, without claimFinger, but push claims them, so SDL fingers landing
// later get other ids. Moved and Stationary both become a Move, since the sample works out the
// phase from the positions.
void Input::feed(const ScriptedTouch& step) {
  switch (step.phase) {
    case TouchPhase::Began:
      push(step.finger, StepKind::Down, step.position);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      push(step.finger, StepKind::Move, step.position);
      break;
    case TouchPhase::Ended:
      push(step.finger, StepKind::Up, step.position);
      break;
    case TouchPhase::Canceled:
      push(step.finger, StepKind::Cancel, step.position);
      break;
  }
}

// Replaces a script that is still playing.
void Input::play(ScriptedInput script) {
  script_ = std::move(script);
}

void Input::cancelEverything() {
  // A copy, because push erases from claimed_ during the loop.
  const std::set<int> fingers = claimed_;
  for (int finger : fingers) push(finger, StepKind::Cancel, lastQueued_[finger]);
  // Later motion or lift events of these fingers find no entry and are ignored until the finger
  // lands anew.
  sdlFingers_.clear();
  mouseFinger_ = -1;
  for (std::size_t k = 0; k < queuedHeld_.size(); ++k) {
    if (queuedHeld_[k]) {
      queuedHeld_[k] = false;
      keySteps_.push_back({static_cast<Key>(k), false});
    }
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (queuedButtons_[b]) {
      queuedButtons_[b] = false;
      buttonSteps_.push_back({b, false});
    }
  }
}

void Input::lifeEvent(LifeEvent event) {
  // A finger or key held while the app loses the screen would otherwise stay down for ever.
  if (event == LifeEvent::FocusLost || event == LifeEvent::Paused) cancelEverything();
}

// ---- sampling

void Input::applyPointerSteps() {
  // Touches that ended in the previous frame are gone now.
  tracked_.erase(
      std::remove_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return t.endedNow; }),
      tracked_.end());
  for (Tracked& t : tracked_) {
    // Taken before any step is applied, so the delta spans the whole sample: from 10, moves to 12
    // and 15 give 5.
    t.previous = t.touch.position;
    t.beganNow = false;
  }

  // A finger that lands and lifts between two samples still shows a Began frame and then an
  // Ended frame: what follows a same-frame begin (or end) waits for the next sample.
  std::vector<PointerStep> carry;
  // Once one step of a finger is held back, its later ones are too, which keeps them in order;
  // other fingers carry on.
  std::set<int> blocked;
  for (const PointerStep& s : steps_) {
    if (blocked.count(s.finger)) {
      carry.push_back(s);
      continue;
    }
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& t) { return t.touch.fingerId == s.finger; });
    switch (s.kind) {
      case StepKind::Down:
        if (it == tracked_.end()) {
          Tracked t;
          t.touch.fingerId = s.finger;
          t.touch.position = s.position;
          t.touch.phase = TouchPhase::Began;
          t.previous = s.position;
          t.beganNow = true;
          tracked_.push_back(t);
        } else if (it->endedNow) {
          blocked.insert(s.finger);
          carry.push_back(s);
        }  // else: a second down for a finger already down changes nothing
        break;
      case StepKind::Move:
        if (it != tracked_.end() && !it->endedNow) it->touch.position = s.position;
        break;
      case StepKind::Up:
      case StepKind::Cancel:
        if (it == tracked_.end() || it->endedNow) break;
        // Down, Up, Down, Up queued at once play out over four samples: Began, Ended, Began,
        // Ended.
        if (it->beganNow) {
          blocked.insert(s.finger);
          carry.push_back(s);
          break;
        }
        it->touch.position = s.position;
        it->touch.phase = s.kind == StepKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        it->endedNow = true;
        break;
    }
  }
  // Held steps stay at the front, ahead of whatever arrives before the next sample.
  steps_ = std::move(carry);

  touches_.clear();
  newTouches_.clear();
  for (Tracked& t : tracked_) {
    if (t.beganNow) {
      // The finger may already have moved in this sample: Down at 10 and Move to 14 shows position
      // 14 with delta 0, and the next frame measures from 14.
      t.touch.deltaPosition = glm::vec2(0.0f);
      t.touch.phase = TouchPhase::Began;
      newTouches_.push_back(t.touch);
    } else {
      t.touch.deltaPosition = t.touch.position - t.previous;
      // An ending touch keeps the Ended or Canceled phase set above, while its delta still covers
      // the last movement.
      if (!t.endedNow) {
        t.touch.phase =
            t.touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
      }
    }
    touches_.push_back(t.touch);
  }
  collectFreeTouches();
}

void Input::collectFreeTouches() {
  freeTouches_.clear();
  for (const Touch& t : touches_) {
    if (!t.caughtByUi) freeTouches_.push_back(t);
  }
}

void Input::catchTouch(int fingerId) {
  auto mark = [fingerId](Touch& t) {
    if (t.fingerId == fingerId) t.caughtByUi = true;
  };
  // The mark on tracked_ carries into later frames; the marks on the two lists make it visible in
  // this one.
  for (Tracked& t : tracked_) mark(t.touch);
  for (Touch& t : touches_) mark(t);
  for (Touch& t : newTouches_) mark(t);
  collectFreeTouches();
}

// A key pressed and released between two samples reports both down and up for that frame and is
// not held. Unlike touches, nothing is carried over to the next sample.
void Input::applyKeySteps() {
  keyDown_.fill(false);
  keyUp_.fill(false);
  for (const KeyStep& s : keySteps_) {
    const std::size_t i = index(s.key);
    if (s.down && !keyHeld_[i]) {
      keyDown_[i] = true;
      keyHeld_[i] = true;
    } else if (!s.down && keyHeld_[i]) {
      keyUp_[i] = true;
      keyHeld_[i] = false;
    }
  }
  keySteps_.clear();

  // Mouse buttons follow the same rules as keys, separately from the touch the left button may
  // make.
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  for (const ButtonStep& s : buttonSteps_) {
    if (s.down && !mouseHeld_[s.button]) {
      mouseDown_[s.button] = true;
      mouseHeld_[s.button] = true;
    } else if (!s.down && mouseHeld_[s.button]) {
      mouseUp_[s.button] = true;
      mouseHeld_[s.button] = false;
    }
  }
  buttonSteps_.clear();
}

void Input::beginFrame() {
  if (script_) {
    // Fed before sampling, so steps due now belong to this very frame. Unscaled time keeps a
    // script running while the time scale is zero.
    for (const ScriptedTouch& s : script_->takeDue(engine_.time().unscaledTime())) feed(s);
  }
  applyPointerSteps();
  applyKeySteps();
}

// The pointer is good only until the next beginFrame(), which rebuilds the list. A touch that
// ended is still found during its last frame.
const Touch* Input::touch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// True only in the frame of a press, not while a key stays held.
bool Input::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

}  // namespace platform
