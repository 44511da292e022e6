#pragma once
// Tags of scene objects the game's code and the level builder look for. The spelling is the
// content's: scene files carry these strings.

#include <string_view>

namespace names::tag {

// The player's camera and the lost-target listener.
inline constexpr std::string_view Camera = "Camera";
inline constexpr std::string_view Listener = "Listener";

// Shootable objects and obstacles.
inline constexpr std::string_view ShotPyramide = "ShotPyramide";  // a glass target
inline constexpr std::string_view ShotOther = "ShotOther";        // a blast-thrown obstacle
inline constexpr std::string_view ShotPod = "ShotPod";            // a platform's pod
inline constexpr std::string_view OnlyShot = "OnlyShot";  // a pod on its return: not shootable
inline constexpr std::string_view ShotPendulumn = "ShotPendulumn";
inline constexpr std::string_view ShotPendulumnZ = "ShotPendulumnZ";

// What breaks a crash box, and what a reserve level counts as a hit.
inline constexpr std::string_view Badly = "Badly";

// The UI canvas.
inline constexpr std::string_view Canvas = "Canvas";

}  // namespace names::tag
