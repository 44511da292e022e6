#pragma once
// The data of one step (page) of a graph strip: per element whether it is active, its value and
// a description. A record is usable (Actual) only when the description array is present and the
// three arrays agree in length; its element count is the length of the description array.

#include <optional>
#include <vector>

namespace Architecture::Statistics {

struct GraphDataStruct {
  using Description = std::optional<std::vector<int>>;

  std::vector<bool> GraphElementActive;
  std::vector<float> GraphElementsInfo;
  std::optional<std::vector<Description>> GraphElementsDescription;
  int FirstElement = -1;
  int Highlighted = -1;
  bool NoData = false;

  // No element is active (an empty array counts as empty).
  bool EmptyActivity() const;
  bool Actual() const;
  int ElementCount() const;
};

}  // namespace Architecture::Statistics
