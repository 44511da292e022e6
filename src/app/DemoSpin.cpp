#include "app/DemoSpin.h"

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
  while (angle_ >= 360) {
    angle_ -= 360;
    ++turns;
  }
  transform().rotate({0, step, 0}, platform::Space::Self);
}

}  // namespace app
