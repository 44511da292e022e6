#pragma once
// Touches, the mouse and keys, sampled once per frame (beginFrame, step 1 of the frame), so every
// reader sees the same values for the whole frame, physics steps included.
//
// Whoever pumps SDL events hands them to handleSdlEvent(); the harness's --input file (play) and
// the autoplay player (feed) push finger steps through the same queue. Touch positions are pixels
// of the drawn frame with the origin at the bottom-left. On desktop the left mouse button is
// touch 0 until a touch screen speaks; from then on only fingers make touches.

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/Key.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/input/Touch.h"

namespace platform {

class Engine;

class Input : public EngineModule {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  explicit Input(Engine& engine);

  // ---- feeding
  // Takes finger, mouse and key events; returns false for events it does not use.
  bool handleSdlEvent(const SDL_Event& event);
  // A finger step (the time field is ignored), applied at the next sample.
  void feed(const ScriptedTouch& step);
  // Plays a script: each step is fed once the unscaled time reaches its time.
  void play(ScriptedInput script);
  bool scriptFinished() const { return !script_ || script_->finished(); }

  // ---- this frame's sample
  // Touches in the order the fingers landed (the newest is last).
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches that began this frame, in landing order.
  const std::vector<Touch>& newTouches() const { return newTouches_; }
  // The touches the UI did not catch, in landing order: the fingers meant for the 3D scene.
  // Game code that turns touches into taps or shots reads these (the UI marks its fingers right
  // after the sample, before any physics step or tap handler of the frame).
  const std::vector<Touch>& freeTouches() const { return freeTouches_; }
  int freeTouchCount() const { return static_cast<int>(freeTouches_.size()); }
  // Marks a finger as caught by the UI for the rest of its life (the UI system calls this for
  // fingers that land on a graphic that catches taps).
  void catchTouch(int fingerId);
  // The touch of a finger, or nullptr when that finger is not down this frame.
  const Touch* touch(int fingerId) const;
  // A real touch screen has sent events (the mouse no longer makes touches).
  bool touchScreen() const { return touchScreen_; }
  // Where the pointer (mouse, or the last finger or scripted step) was last seen, in pixels.
  glm::vec2 pointerPosition() const { return pointer_; }
  // The mouse has been seen moving over the window (desktop hover).
  bool mousePresent() const { return mousePresent_; }

  bool mouseButton(int button) const { return inRange(button) && mouseHeld_[button]; }
  bool mouseButtonDown(int button) const { return inRange(button) && mouseDown_[button]; }
  bool mouseButtonUp(int button) const { return inRange(button) && mouseUp_[button]; }

  bool key(Key k) const { return keyHeld_[index(k)]; }
  bool keyDown(Key k) const { return keyDown_[index(k)]; }
  bool keyUp(Key k) const { return keyUp_[index(k)]; }
  bool anyKeyDown() const;

  // ---- EngineModule
  void beginFrame() override;
  void lifeEvent(LifeEvent event) override;

 private:
  enum class StepKind { Down, Move, Up, Cancel };
  struct PointerStep {
    int finger;
    StepKind kind;
    glm::vec2 position;
  };
  struct Tracked {
    Touch touch;
    glm::vec2 previous{0.0f};
    bool beganNow = false;
    bool endedNow = false;
  };
  struct KeyStep {
    Key key;
    bool down;
  };
  struct ButtonStep {
    int button;
    bool down;
  };

  static bool inRange(int button) { return button >= 0 && button < kMouseButtons; }
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }

  void push(int finger, StepKind kind, glm::vec2 position);
  int claimFinger();
  void fingerEvent(const SDL_TouchFingerEvent& e, StepKind kind);
  glm::vec2 fingerToPixels(float x, float y) const;
  glm::vec2 mouseToPixels(std::uint32_t windowId, int x, int y) const;
  void cancelEverything();
  void applyPointerSteps();
  void applyKeySteps();
  void collectFreeTouches();

  Engine& engine_;
  std::optional<ScriptedInput> script_;

  std::vector<PointerStep> steps_;  // waiting for the next sample
  std::set<int> claimed_;           // finger ids down as far as the queue knows
  std::map<std::int64_t, int> sdlFingers_;
  std::map<int, glm::vec2> lastQueued_;  // last queued position per finger (for cancels)
  int mouseFinger_ = -1;                 // the mouse's touch while the left button is down
  bool touchScreen_ = false;
  bool mousePresent_ = false;
  glm::vec2 pointer_{0.0f};

  std::vector<Tracked> tracked_;
  std::vector<Touch> touches_;
  std::vector<Touch> newTouches_;
  std::vector<Touch> freeTouches_;

  std::vector<KeyStep> keySteps_;
  std::vector<ButtonStep> buttonSteps_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> queuedHeld_{};  // as the queue knows
  std::array<bool, kMouseButtons> queuedButtons_{};
};

}  // namespace platform
