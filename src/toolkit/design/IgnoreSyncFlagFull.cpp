/*
 * Registers the marker type by name, with no describer because it has no fields.
 */
#include "toolkit/design/IgnoreSyncFlagFull.h"

#include "platform/core/ComponentRegistry.h"

namespace HomeTools::Source::Design {

namespace {
const platform::Registration<IgnoreSyncFlagFull> registration("IgnoreSyncFlagFull", nullptr);
}

}  // namespace HomeTools::Source::Design
