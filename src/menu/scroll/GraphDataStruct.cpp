/*
 * Answers the questions GraphItem asks of a record before it indexes the parallel arrays together.
 */
#include "menu/scroll/GraphDataStruct.h"

#include <algorithm>

namespace Architecture::Statistics {

bool GraphDataStruct::EmptyActivity() const {
  return std::none_of(GraphElementActive.begin(), GraphElementActive.end(),
                      [](bool active) { return active; });
}

bool GraphDataStruct::Actual() const {
  if (!GraphElementsDescription) return false;
  const std::size_t n = GraphElementsDescription->size();
  // Equal lengths let callers use one index for the three arrays without further bounds checks.
  return GraphElementActive.size() == n && GraphElementsInfo.size() == n;
}

// Gives 0 when the description array is absent.
int GraphDataStruct::ElementCount() const {
  return GraphElementsDescription ? static_cast<int>(GraphElementsDescription->size()) : 0;
}

}  // namespace Architecture::Statistics
