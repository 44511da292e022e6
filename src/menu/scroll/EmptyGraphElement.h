#pragma once
// A graph element that draws nothing: the level pages carry tiles, not graphs.

#include "menu/scroll/IGraphElement.h"

namespace Updated::Scripts::Menu::ScrollComponents {

class EmptyGraphElement : public Architecture::Statistics::Interfaces::IGraphElement {
 public:
  void SetupViewPlace(platform::UiRect&) override {}
  void SetToView(float) override {}
  void SetToPool() override {}
  void Update(float, const Architecture::Statistics::GraphDataStruct::Description&, bool,
              bool) override {}
  void UpdateDynamic(float, bool, bool) override {}
  std::unique_ptr<IGraphElement> CreateClone() override {
    return std::make_unique<EmptyGraphElement>();
  }
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
