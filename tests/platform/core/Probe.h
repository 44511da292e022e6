#pragma once
// A behaviour that writes its hooks into a shared trace as "tag:hook", for order tests.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/QuietOptions.h"

namespace core_test {

using Trace = std::vector<std::string>;

inline platform::EngineOptions quietEngine() {
  return test_support::quietOptions();
}

struct Probe : platform::Behaviour {
  Trace* trace = nullptr;
  std::string tag;
  void add(const std::string& what) {
    if (trace) trace->push_back(tag + ":" + what);
  }
  void onCreate() override { add("create"); }
  void onEnable() override { add("enable"); }
  void onStart() override { add("start"); }
  void onFixedUpdate() override { add("step"); }
  void onUpdate() override { add("frame"); }
  void onLateUpdate() override { add("late"); }
  void onDisable() override { add("disable"); }
  void onDestroy() override { add("destroy"); }
};

// Attaches a probe already wired to the trace, so its first hooks are recorded too.
inline Probe& attachProbe(platform::SceneObject& object, Trace& trace, std::string tag) {
  auto p = std::make_unique<Probe>();
  p->trace = &trace;
  p->tag = std::move(tag);
  return static_cast<Probe&>(object.attach(std::move(p)));
}

}  // namespace core_test
