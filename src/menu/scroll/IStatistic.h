#pragma once
// What the paged scroll needs of its content: the page width and the row of page views.

namespace Architecture::Statistics {
class ViewsLine;
}

namespace Architecture::Statistics::Interfaces {

class IStatistic {
 public:
  virtual ~IStatistic() = default;
  virtual float StatisticsViewWidth() const = 0;
  virtual ViewsLine& ViewLine() = 0;
};

}  // namespace Architecture::Statistics::Interfaces
