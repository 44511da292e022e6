/*
 * Produces an identical one-element record for any step, with fresh arrays each time, so callers
 * may change their copy freely.
 */
#include "menu/scroll/DataGenerator.h"

namespace Updated::Scripts::Menu::ScrollComponents {

Architecture::Statistics::GraphDataStruct DataGenerator::CreateStruct(int /*step*/) const {
  Architecture::Statistics::GraphDataStruct record;
  record.GraphElementActive = {false};
  record.GraphElementsInfo = {0.0f};
  // The length of 1 must match the two arrays above, otherwise Actual() fails and GraphItem
  // ignores the record.
  record.GraphElementsDescription.emplace(1);  // one absent list
  record.FirstElement = -1;
  record.Highlighted = -1;
  record.NoData = false;
  return record;
}

}  // namespace Updated::Scripts::Menu::ScrollComponents
