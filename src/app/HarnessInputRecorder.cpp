#include "app/HarnessInputRecorder.h"

#include <fstream>

namespace app {

void HarnessInputRecorder::sample(double time, const std::vector<platform::Touch>& touches) {
  for (const platform::Touch& t : touches) {
    if (t.phase == platform::TouchPhase::Stationary) continue;
    // Times and positions are written exactly (JSON numbers round-trip a double), so the
    // replay's steps fall due in the same frames and land on the same pixels.
    steps_.push_back({{"time", time},
                      {"finger", t.fingerId},
                      {"phase", platform::touchPhaseName(t.phase)},
                      {"x", t.position.x},
                      {"y", t.position.y}});
  }
}

bool HarnessInputRecorder::save(const std::string& file) const {
  std::ofstream out(file);
  // One step a line: a long run stays readable and diffs well.
  out << "[\n";
  for (std::size_t i = 0; i < steps_.size(); ++i)
    out << "  " << steps_[i].dump() << (i + 1 < steps_.size() ? ",\n" : "\n");
  out << "]\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace app
