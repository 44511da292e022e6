#include "toolkit/dispatch/EntryPoint.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/dispatch/SingletonCenter.h"
#include "toolkit/other/AppParameters.h"

namespace HomeTools {

namespace {
// Abstract: content cannot add one, but concrete entry points are known by this name.
const platform::Registration<EntryPoint> registration("EntryPoint", nullptr);
}  // namespace

void EntryPoint::onCreate() {
  if (!Other::AppParameters::LoadedFromLogo) {
    SingletonCenter::Instance(engine());
    InitComponents();
  }
  destroy();
}

}  // namespace HomeTools
