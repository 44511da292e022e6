#pragma once
// The engine's standard set of modules, added in the frame order every program of the game runs
// with (the game, its tools, tests that want the whole engine, a browser or phone shell):
//   EventPump     window and life events, before input is sampled
//   Input         touches, mouse and keys sampled for the frame
//   Services      ads, games services, review, reachability, URL opener
//   AudioSystem
//   Renderer      the window (none when headless) and the 3D scene
//   UiSystem      marks the fingers the UI catches as soon as input is sampled; pointer events;
//                 draws over the scene
//   TapBridge     the fingers the UI did not catch become taps on 3D objects
//   PhysicsWorld
//   AnimationSystem

namespace platform {

class Engine;

struct ModuleOptions {
  // Unattended runs (autoplay, headless): a house ad closes by itself after this many seconds of
  // unscaled time, since nobody taps its close control. 0 leaves it to the player.
  float houseAdsCloseAfterSeconds = 0.0f;
  // The renderer's quality level (1..3) until the game's settings choose one.
  int quality = 2;
};

// Adds the standard modules to an engine that has none yet, before any scene exists. Headless
// and the window size come from the engine's options; the screen size follows the window.
void installStandardModules(Engine& engine, const ModuleOptions& options = {});

}  // namespace platform
