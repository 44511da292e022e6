#pragma once
// A marker placed in a scene on an object under an AlphaCenter: it keeps the object's elements from
// being switched on and off by the alpha center (they still fade). The alpha center removes it when
// it collects its elements.

#include "platform/core/Behaviour.h"

namespace HomeTools::Source::Design {

class IgnoreSyncFlagSwitch : public platform::Behaviour {};

}  // namespace HomeTools::Source::Design
