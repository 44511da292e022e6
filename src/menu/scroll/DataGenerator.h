#pragma once
// The level menu's step data: every step has the same record, one inactive element with no
// description — the pages only report which one came to rest.

#include "menu/scroll/GraphDataStruct.h"

namespace Updated::Scripts::Menu::ScrollComponents {

class DataGenerator {
 public:
  void UpdateData() {}
  // A new record (new arrays) for each call.
  Architecture::Statistics::GraphDataStruct CreateStruct(int step) const;
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
