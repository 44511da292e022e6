// The renderer's lists of live components: each component once, in enabling order, however it
// leaves (removed, destroyed without a word, removed while the list is being walked).

#include "platform/render/ComponentList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Item : platform::Object {
  explicit Item(int n) : id(n) {}
  int id;
};

std::vector<int> ids(platform::ComponentList<Item>& list) {
  std::vector<int> out;
  list.forEach([&](Item& i) { out.push_back(i.id); });
  return out;
}

TEST(ComponentList, KeepsEachLiveItemOnceInEnablingOrder) {
  std::vector<std::unique_ptr<Item>> items;
  for (int i = 0; i < 5; ++i) items.push_back(std::make_unique<Item>(i));
  platform::ComponentList<Item> list;
  for (auto& i : items) list.add(*i);
  list.add(*items[2]);  // already there
  EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2, 3, 4}));

  list.remove(*items[1]);
  list.remove(*items[1]);  // no longer there
  items[3].reset();        // destroyed without being removed
  EXPECT_EQ(ids(list), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(list.size(), 3u);

  list.add(*items[1]);  // enabled again: goes last
  EXPECT_EQ(ids(list), (std::vector<int>{0, 2, 4, 1}));

  // Removing (itself or another) while the list is walked skips the removed ones, nothing else.
  std::vector<int> seen;
  list.forEach([&](Item& i) {
    seen.push_back(i.id);
    if (i.id == 0) list.remove(*items[2]);
    if (i.id == 4) list.remove(*items[4]);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 4, 1}));
  EXPECT_EQ(ids(list), (std::vector<int>{0, 1}));
}

TEST(ComponentList, ManyItemsComeAndGo) {
  std::vector<std::unique_ptr<Item>> items;
  platform::ComponentList<Item> list;
  for (int i = 0; i < 20000; ++i) {
    items.push_back(std::make_unique<Item>(i));
    list.add(*items.back());
  }
  for (int i = 0; i < 20000; i += 2) list.remove(*items[static_cast<std::size_t>(i)]);
  EXPECT_EQ(list.size(), 10000u);
  const std::vector<int> left = ids(list);
  ASSERT_EQ(left.size(), 10000u);
  EXPECT_EQ(left.front(), 1);
  EXPECT_EQ(left.back(), 19999);
}

}  // namespace
