#pragma once
// The finger-count gate shared by the shooter and the tap relay: a shot fires only when the number
// of touches rises, through the newest touch; lifting fingers lowers the remembered count so the
// next landing fires again. Fingers landing together in one step give one shot.

namespace TouchGate {

// Updates `saveTouch` for `touchCount` touches now; returns the index of the touch to fire through
// (the newest, touchCount - 1) when the count rose, or -1.
inline int newestTouch(int& saveTouch, int touchCount) {
  int fire = -1;
  if (touchCount > 0 && touchCount > saveTouch) {
    saveTouch = touchCount;
    fire = touchCount - 1;
  }
  if (touchCount < saveTouch) saveTouch = touchCount;
  return fire;
}

}  // namespace TouchGate
