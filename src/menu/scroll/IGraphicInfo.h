#pragma once
// The data source of a graph strip: the record of each step, and the step that came to rest.

#include "menu/scroll/GraphDataStruct.h"

namespace Architecture::Statistics::Interfaces {

class IGraphicInfo {
 public:
  virtual ~IGraphicInfo() = default;
  virtual int DefaultStep() = 0;
  virtual GraphDataStruct GetInfo(int step) = 0;
  virtual void SendStepToOther(int current) = 0;
};

}  // namespace Architecture::Statistics::Interfaces
