/*
 * Adds tap handling to the plain canvas parts: images state whether they catch touches, and event
 * components carry their calls as Json.
 */
#include "MenuUi.h"

namespace levelgen::menu {

Json image(const Json& color, const std::string& sprite, bool catches, float corner) {
  // The namespace is required here. Without it the name would find this function again, turn
  // corner into catches and recurse without end.
  Json i = levelgen::image(color, sprite, corner);
  i["raycastTarget"] = catches;
  return i;
}

namespace {

Json bindings(std::initializer_list<Call> calls) {
  Json list = Json::array();
  // The order of the calls is kept.
  for (const Call& c : calls) {
    list.push_back({{"target", c.target}, {"component", c.component}, {"operation", c.operation}});
  }
  return list;
}

}  // namespace

Json onPointerDown(std::initializer_list<Call> calls) {
  Json t = component("EventTrigger");
  t["triggers"] = Json::array({{{"event", "pointerDown"}, {"calls", bindings(calls)}}});
  return t;
}

Json onClick(std::initializer_list<Call> calls) {
  Json b = component("Button");
  b["onClick"] = bindings(calls);
  return b;
}

}  // namespace levelgen::menu
