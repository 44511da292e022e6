#pragma once
// Leaving a level for another scene: every scene change made from a level's controls restores
// the time scale and the listener first, so the next scene's timed waits and sounds run. The
// listener's pause is lifted too; a scene whose stored sound choice is off pauses it again.

#include <string>

namespace platform {
class Engine;
}

// Restores time scale 1, listener volume 1 and an unpaused listener, then loads `scene`
// (replacing every loaded scene at the end of the frame). An empty name is refused with a log
// line naming `who`.
void leaveSceneFor(platform::Engine& engine, const std::string& scene, const std::string& who);
