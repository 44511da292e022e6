#pragma once
// A marker placed in a scene on an object under an AlphaCenter: it keeps the object out of the
// alpha center's fade altogether (its descendants are still collected). The alpha center removes it
// when it collects its elements.

#include "platform/core/Behaviour.h"

namespace HomeTools::Source::Design {

class IgnoreSyncFlagFull : public platform::Behaviour {};

}  // namespace HomeTools::Source::Design
