/*
 * Registers this marker by name alone; it holds no data to describe.
 */
#include "toolkit/design/IgnoreSyncFlagSwitch.h"

#include "platform/core/ComponentRegistry.h"

namespace HomeTools::Source::Design {

namespace {
const platform::Registration<IgnoreSyncFlagSwitch> registration("IgnoreSyncFlagSwitch", nullptr);
}

}  // namespace HomeTools::Source::Design
