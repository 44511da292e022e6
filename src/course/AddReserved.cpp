/*
 * Hands over the amount in two steps, as AddReserv() takes no argument: ReserveAdd is written
 * first, then the call is made; without a linked SystemKilling nothing happens.
 */
#include "course/AddReserved.h"

#include "course/SystemKilling.h"
#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<AddReserved> registration("AddReserved", [](auto& t) {
  t.field("ThisAdd", &AddReserved::ThisAdd);
  t.field("Cam_Object", &AddReserved::Cam_Object);
});
}  // namespace

void AddReserved::onStart() {
  SystemKilling* reserve = Cam_Object ? Cam_Object->getComponent<SystemKilling>() : nullptr;
  if (!reserve) return;
  reserve->ReserveAdd = static_cast<float>(ThisAdd);
  reserve->AddReserv();
}
