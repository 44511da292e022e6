#pragma once

namespace HomeTools::Source::Design {

// How a marker animator moves its current value toward its target each frame: by the fraction
// Speed of the remaining distance (Lerp), or by the fixed amount Speed (Sum).
enum class Mode { Lerp = 0, Sum = 1 };

// One frame's move of `current` toward `target`.
float MoveMarker(float current, float target, float speed, Mode mode);

}  // namespace HomeTools::Source::Design
