// The content binding: one view per page laid out from the template, each with its adapter and
// step, and the element pool's reuse order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollFixture.h"
#include "menu/scroll/DataCreator.h"
#include "menu/scroll/GraphItem.h"
#include "menu/scroll/LevelsMainLoop.h"
#include "menu/scroll/StatisticsScroll.h"
#include "toolkit/input/HandleObject.h"

using Architecture::Statistics::GraphDataStruct;
using Architecture::Statistics::GraphItem;
using Architecture::Statistics::Interfaces::IGraphElement;
using Updated::Scripts::Menu::ScrollComponents::DataCreator;
using Updated::Scripts::Menu::ScrollComponents::LevelsMainLoop;

namespace {

TEST(Binding, OneViewPerPageLaidOutFromTheTemplate) {
  platform::Engine engine{menu_test::quiet()};
  engine.createScene("Menu");
  menu_test::ScrollHierarchy h(engine);
  std::vector<menu_test::RecordingAdditional*> adapters;
  // The factory hands each adapter over to the loop; the vector keeps plain pointers only for
  // checking, valid while the loop lives.
  LevelsMainLoop loop(h.containerRect(), 5, [&] {
    auto a = std::make_unique<menu_test::RecordingAdditional>();
    adapters.push_back(a.get());
    return a;
  });
  HomeTools::Handling::HandleObject area(*h.handler);
  Architecture::Statistics::StatisticsScroll scroll(area, loop, {}, {});
  // The scroll takes the loop in its constructor, so the loop can be given its scroll only in this
  // second step.
  loop.SetupStatisticsScroll(scroll);

  ASSERT_EQ(loop.ViewLine().viewCount(), 5);
  EXPECT_EQ(h.mask->children().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(adapters[static_cast<std::size_t>(i)]->order, i);
    // Pages sit edge to edge at the template's width of 300, so page 4 starts at 1200.
    EXPECT_FLOAT_EQ(loop.ViewLine().View(i).Position(), 300.0f * static_cast<float>(i));
    EXPECT_EQ(loop.GraphItems()[static_cast<std::size_t>(i)]->Step, i);
    EXPECT_GE(adapters[static_cast<std::size_t>(i)]->fullUpdates, 1);
  }
  EXPECT_FALSE(h.view->activeSelf());  // the template stays hidden
}

TEST(Binding, LevelRecordIsOneInactiveElementAndActual) {
  DataCreator data;
  const GraphDataStruct r = data.GetInfo(7);
  EXPECT_TRUE(r.Actual());
  EXPECT_TRUE(r.EmptyActivity());
  EXPECT_EQ(r.ElementCount(), 1);
  EXPECT_EQ(r.FirstElement, -1);
  // The change is made on a copy, and a single extra entry is enough to make the record no longer
  // actual.
  GraphDataStruct broken = r;
  broken.GraphElementsInfo.push_back(1);
  EXPECT_FALSE(broken.Actual());
}

// An element that records its calls into a shared log.
struct LoggedElement : IGraphElement {
  std::string name;
  std::vector<std::string>* log;
  // The counter is shared through a pointer by the example and its clones, so clone numbers stay
  // unique whichever element is cloned.
  int* clones;
  LoggedElement(std::string n, std::vector<std::string>* l, int* c)
      : name(std::move(n)), log(l), clones(c) {}
  void SetupViewPlace(platform::UiRect&) override {}
  void SetToView(float) override {}
  // Only this call writes to the log, so the log shows exactly which elements went back to the
  // pool and in what order.
  void SetToPool() override { log->push_back("pool " + name); }
  void Update(float, const GraphDataStruct::Description&, bool, bool) override {}
  void UpdateDynamic(float, bool, bool) override {}
  std::unique_ptr<IGraphElement> CreateClone() override {
    // The counter is raised before use, so the first copy is "clone1".
    return std::make_unique<LoggedElement>("clone" + std::to_string(++*clones), log, clones);
  }
};

std::vector<std::string> names(const std::vector<IGraphElement*>& elements) {
  std::vector<std::string> out;
  // The cast is valid because every element in this test descends from the one LoggedElement
  // example.
  for (auto* e : elements) out.push_back(static_cast<LoggedElement*>(e)->name);
  return out;
}

TEST(Binding, ElementPoolReuseOrder) {
  platform::Engine engine{menu_test::quiet()};
  engine.createScene("Menu");
  auto& view = engine.createObject("View");
  menu_test::RecordingAdditional adapter;
  GraphItem item(menu_test::rectOn(view, {300, 100}), adapter);
  DataCreator data;
  std::vector<std::string> log;
  int clones = 0;
  item.SetupMainElements(data, std::make_unique<LoggedElement>("example", &log, &clones));
  // The slots start as null; the vector's length says how many elements are wanted.
  std::vector<IGraphElement*> three(3);
  item.SetupActualElements(three);  // the example and two clones in use
  ASSERT_EQ(names(item.InUsing()), (std::vector<std::string>{"example", "clone1", "clone2"}));

  std::vector<IGraphElement*> one(1);
  // Shrinking from three to one keeps the element at the front and pools the others in their order
  // of use.
  item.SetupActualElements(one);
  EXPECT_EQ(names(item.InUsing()), std::vector<std::string>{"example"});
  EXPECT_EQ(log, (std::vector<std::string>{"pool clone1", "pool clone2"}));

  std::vector<IGraphElement*> four(4);
  // Growing from one to four takes clone1 and clone2 back from the pool, in the order they were
  // pooled, and clones only for the last place. The name "clone3" proves that no extra copy was
  // made, and the pool ends empty.
  item.SetupActualElements(four);
  EXPECT_EQ(names(item.InUsing()),
            (std::vector<std::string>{"example", "clone1", "clone2", "clone3"}));
  EXPECT_TRUE(item.InPool().empty());
}

}  // namespace
