#include "MenuUi.h"

namespace levelgen::menu {

Json rect(const glm::vec2& anchor, const glm::vec2& pivot, const glm::vec2& position,
          const glm::vec2& size) {
  Json r = component("UiRect");
  r["anchorMin"] = vec(anchor);
  r["anchorMax"] = vec(anchor);
  r["pivot"] = vec(pivot);
  r["anchoredPosition"] = vec(position);
  r["sizeDelta"] = vec(size);
  return r;
}

Json stretch() {
  Json r = component("UiRect");
  r["anchorMin"] = vec(glm::vec2(0, 0));
  r["anchorMax"] = vec(glm::vec2(1, 1));
  r["sizeDelta"] = vec(glm::vec2(0, 0));
  return r;
}

Json image(const Json& color, const std::string& sprite, bool catches, float corner) {
  Json i = component("Image");
  i["color"] = color;
  i["raycastTarget"] = catches;
  if (!sprite.empty()) i["sprite"] = sprite;
  if (corner > 0) i["cornerRadius"] = corner;
  return i;
}

Json text(const std::string& content, int size, const Json& color, const std::string& align,
          bool bold) {
  Json t = component("Text");
  t["text"] = content;
  t["fontSize"] = size;
  t["color"] = color;
  t["alignment"] = align;
  t["bold"] = bold;
  t["raycastTarget"] = false;
  t["shadowColor"] = rgba(0, 0, 0, 0.55f);
  return t;
}

Json player(std::initializer_list<const char*> clips) {
  Json a = component("Animation");
  a["clips"] = Json::array();
  for (const char* c : clips) a["clips"].push_back(c);
  a["playAutomatically"] = false;
  return a;
}

namespace {

Json bindings(std::initializer_list<Call> calls) {
  Json list = Json::array();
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
