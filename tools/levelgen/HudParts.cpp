/*
 * Builds the JSON for canvas objects from the component, object, add and child helpers. The small
 * functions each return one component, while levelCanvas and button assemble whole objects that
 * the caller nests with child. Nothing is kept between calls. Links between parts are plain id
 * strings, so a button's press effect works only while the same id is on the object and in its
 * calls.
 */
#include "HudParts.h"

namespace levelgen {

// Both anchors sit on the same point, so the size delta is the rectangle's actual size and does
// not follow the parent's.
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

// Anchors on opposite corners with a zero size delta make the rectangle track its parent's size
// exactly.
Json fullScreen() {
  Json r = component("UiRect");
  r["anchorMin"] = vec(glm::vec2(0, 0));
  r["anchorMax"] = vec(glm::vec2(1, 1));
  r["sizeDelta"] = vec(glm::vec2(0, 0));
  return r;
}

Json image(const Json& color, const std::string& sprite, float corner) {
  Json i = component("Image");
  i["color"] = color;
  i["raycastTarget"] = false;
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
  t["shadowColor"] = rgba(0, 0, 0, 0.6f);
  return t;
}

Json player(std::initializer_list<const char*> clips) {
  Json a = component("Animation");
  a["clips"] = Json::array();
  for (const char* c : clips) a["clips"].push_back(c);
  a["playAutomatically"] = false;
  return a;
}

Json levelCanvas(const std::string& music) {
  Json ui = object("UI", "ui");
  Json canvas = component("Canvas");
  canvas["referenceResolution"] = vec(glm::vec2(1280, 720));
  canvas["matchWidthOrHeight"] = 0.5;
  add(ui, canvas);
  Json loop = component("AudioSource");
  loop["clip"] = music;
  loop["loop"] = true;
  loop["playOnAwake"] = true;
  loop["volume"] = 1;
  add(ui, loop);
  return ui;
}

Json button(const std::string& name, const std::string& label, const glm::vec2& position,
            const glm::vec2& size, const Json& color, const std::string& target,
            const std::string& componentType, const std::string& operation) {
  const std::string id = "button " + name;
  Json b = object(name, id);
  add(b, rect({0.5f, 0.5f}, {0.5f, 0.5f}, position, size));
  // Half the height as corner radius gives fully round ends: a button 60 high gets a radius of 30.
  Json face = image(color, "", size.y * 0.5f);
  // image() switches ray hits off, so without this the button would never receive a tap.
  face["raycastTarget"] = true;
  add(b, face);
  Json click = component("Button");
  click["pressedTint"] = rgba(1, 1, 1, 1);  // the effect below tints it instead
  click["onClick"] =
      Json::array({{{"target", target}, {"component", componentType}, {"operation", operation}}});
  add(b, click);
  Json effect = component("UIButtonEffect");
  effect["targetUI"] = id;
  effect["targetColor"] = rgba(0.55f, 0.6f, 0.7f, 1);
  effect["animationSpeed"] = 0.35f;
  add(b, effect);
  Json events = component("EventTrigger");
  auto call = [&](const char* event, const char* op) {
    return Json{
        {"event", event},
        {"calls",
         Json::array({{{"target", id}, {"component", "UIButtonEffect"}, {"operation", op}}})}};
  };
  events["triggers"] =
      Json::array({call("pointerDown", "TouchDown"), call("pointerUp", "TouchUp")});
  add(b, events);
  Json l = object("Label");
  add(l, fullScreen());
  // The font size follows the height and is cut to a whole number: 60 * 0.42 = 25.2 gives 25.
  add(l, text(label, static_cast<int>(size.y * 0.42f), rgba(1, 1, 1), "middleCenter"));
  child(b, l);
  return b;
}

}  // namespace levelgen
