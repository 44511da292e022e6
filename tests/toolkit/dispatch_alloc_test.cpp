// The dispatcher's per-frame pass allocates nothing (looked at alone, without the engine's frame).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "toolkit/dispatch/ObserverList.h"

namespace {

struct Counter : HTools::IBehaviorSync {
  int updates = 0;
  void Start() override {}
  void Update() override { ++updates; }
};

// Holds the list as a component would, with a life token of its own.
struct Holder : platform::Object {
  HTools::ObserverList list;
};

TEST(DispatchAllocation, ThePassAllocatesNothing) {
  platform::Log log;
  log.setEcho(false);
  Holder holder;
  std::vector<std::unique_ptr<Counter>> observers;
  for (int i = 0; i < 50; ++i) {
    observers.push_back(std::make_unique<Counter>());
    holder.list.add(*observers.back());
  }
  observers[10].reset();  // a destroyed entry is dropped by the next pass, in place

  toolkit_test::AllocationCounter::start();
  for (int frame = 0; frame < 100; ++frame) holder.list.runPass(log, holder.lifeToken());
  const long allocations = toolkit_test::AllocationCounter::stop();

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(observers[0]->updates, 100);
  EXPECT_EQ(holder.list.listed().size(), 49u);
}

}  // namespace
