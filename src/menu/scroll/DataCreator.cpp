/*
 * Keeps step listeners in a growing list and passes each reported step on, skipping empty
 * functions.
 */
#include "menu/scroll/DataCreator.h"

namespace Updated::Scripts::Menu::ScrollComponents {

void DataCreator::SendStepToOther(int current) {
  // A listener must not add another one from inside its call, as push_back may invalidate this
  // loop's iterators.
  for (const auto& action : getNewStepAction) {
    if (action) action(current);
  }
}

void DataCreator::SetActionGetStep(std::function<void(int)> action) {
  getNewStepAction.push_back(std::move(action));
}

}  // namespace Updated::Scripts::Menu::ScrollComponents
