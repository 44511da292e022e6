#pragma once
// The level menu's data source: the generator's record for every step, and the step listeners
// told which page came to rest.

#include <functional>
#include <vector>

#include "menu/scroll/DataGenerator.h"
#include "menu/scroll/IGraphicInfo.h"

namespace Updated::Scripts::Menu::ScrollComponents {

class DataCreator : public Architecture::Statistics::Interfaces::IGraphicInfo {
 public:
  int DefaultStep() override { return 0; }
  Architecture::Statistics::GraphDataStruct GetInfo(int step) override {
    return weekDataGenerator.CreateStruct(step);
  }
  // Calls every listener with `current`, in the order they were added.
  void SendStepToOther(int current) override;
  void SetActionGetStep(std::function<void(int)> action);

 private:
  DataGenerator weekDataGenerator;
  std::vector<std::function<void(int)>> getNewStepAction;
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
