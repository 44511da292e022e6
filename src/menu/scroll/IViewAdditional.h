#pragma once
// A per-view adapter: set up once on its view, then told the records of the previous, current
// and next step whenever the view's step changes (FullUpdate) or its data does (Update).

#include "menu/scroll/GraphDataStruct.h"

namespace platform {
class UiRect;
}

namespace Architecture::Statistics {
class StatisticsScroll;
}

namespace Architecture::Statistics::Interfaces {

class IViewAdditional {
 public:
  virtual ~IViewAdditional() = default;
  virtual void Setup(platform::UiRect& view, int order) = 0;
  virtual void SetupScroll(StatisticsScroll& statisticsScroll) = 0;
  virtual void FullUpdate(const GraphDataStruct& preview, const GraphDataStruct& current,
                          const GraphDataStruct& next) = 0;
  virtual void Update(const GraphDataStruct& preview, const GraphDataStruct& current,
                      const GraphDataStruct& next) = 0;
};

}  // namespace Architecture::Statistics::Interfaces
