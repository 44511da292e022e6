#include "app/DemoSpin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace app {

namespace {
const platform::Registration<DemoSpin> registration("DemoSpin", [](auto& t) {
  t.field("degreesPerSecond", &DemoSpin::degreesPerSecond);
  t.state("turns", &DemoSpin::turns);
});
}  // namespace

void DemoSpin::onUpdate() {
  const float step = degreesPerSecond * engine().time().deltaTime();
  angle_ += step;
  if (angle_ >= 360) {
    // Any speed a file gives: whole turns at once, never a loop of one turn per pass.
    const double whole = std::floor(static_cast<double>(angle_) / 360.0);
    turns = static_cast<int>(std::min<double>(std::numeric_limits<int>::max(), turns + whole));
    angle_ = std::fmod(angle_, 360.0f);
  }
  transform().rotate({0, step, 0}, platform::Space::Self);
}

}  // namespace app
