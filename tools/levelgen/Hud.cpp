#include "Hud.h"

namespace levelgen {

namespace {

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

Json fullScreen() {
  Json r = component("UiRect");
  r["anchorMin"] = vec(glm::vec2(0, 0));
  r["anchorMax"] = vec(glm::vec2(1, 1));
  r["sizeDelta"] = vec(glm::vec2(0, 0));
  return r;
}

Json image(const Json& color, const std::string& sprite = "", float corner = 0) {
  Json i = component("Image");
  i["color"] = color;
  i["raycastTarget"] = false;
  if (!sprite.empty()) i["sprite"] = sprite;
  if (corner > 0) i["cornerRadius"] = corner;
  return i;
}

Json text(const std::string& content, int size, const Json& color, const std::string& align,
          bool bold = true) {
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

Json timer() {
  Json t = object("Timer");
  t["scale"] = vec(glm::vec3(2.1f, 2.1f, 1));
  add(t, rect({0.5f, 1}, {0.5f, 1}, {0, -10}, {92, 30}));
  Json glow = object("Energy Less");
  add(glow, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 40}));
  add(glow, image(rgba(1, 0.2f, 0.15f, 0), "", 14));
  add(glow, player({"UI Energy less", "UI Energy upless"}));
  child(t, glow);
  Json element = object("Time Element");
  add(element, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {92, 30}));
  add(element, image(rgba(0.04f, 0.07f, 0.12f, 0.72f), "", 10));
  add(element, player({"UI Energy add", "UI Energy del"}));
  Json icon = object("Clock");
  add(icon, rect({0, 0.5f}, {0, 0.5f}, {6, 0}, {18, 18}));
  add(icon, image(rgba(0.55f, 0.9f, 1, 0.95f), "sprites/clock.svg"));
  child(element, icon);
  child(t, element);
  // The tenths sit 22 + 10 per digit to the right of the seconds (the run controller places them).
  Json seconds = object("Time Info s");
  add(seconds, rect({0.5f, 0.5f}, {0, 0.5f}, {-22, 1}, {60, 30}));
  add(seconds, text("45", 24, rgba(1, 1, 1), "middleLeft"));
  add(seconds, player({"UI Energy add", "UI Energy del"}));
  Json tick = component("AudioSource");
  tick["playOnAwake"] = false;
  add(seconds, tick);
  child(t, seconds);
  Json tenths = object("Time Info ms");
  add(tenths, rect({0.5f, 0.5f}, {0, 0.5f}, {20, -1.5f}, {30, 20}));
  add(tenths, text(".0", 15, rgba(0.75f, 0.9f, 1), "middleLeft"));
  child(t, tenths);
  return t;
}

// Pop-ups of one pool stand a little apart, so two shown at once do not print over each other.
Json popUp(const std::string& name, const std::string& id, bool plus, int index) {
  Json p = object(name, id);
  const float x = 150.0f + 40.0f * static_cast<float>(index);
  add(p, rect({0.5f, 1}, {0.5f, 0.5f}, {plus ? x : -x, -70}, {140, 50}));
  add(p, text(plus ? "+3 " : "-1 ", 34, plus ? rgba(0.45f, 1, 0.55f, 0) : rgba(1, 0.35f, 0.3f, 0),
              "middleCenter"));
  add(p, player({plus ? "UI Add time" : "UI Dell time"}));
  return p;
}

Json screen(const std::string& name, const std::string& title, const std::string& subtitle,
            const Json& titleColor, bool stars) {
  Json s = object(name);
  s["active"] = false;
  add(s, fullScreen());
  add(s, image(rgba(0.01f, 0.02f, 0.05f, 0)));
  Json t = object("Title");
  add(t, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 90}));
  add(t, text(title, 64, titleColor, "middleCenter"));
  child(s, t);
  if (stars) {
    Json st = object("Stars", "stars");
    add(st, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {420, 140}));
    add(st, image(rgba(1, 1, 1, 0), "sprites/stars_1.svg"));
    child(s, st);
  } else {
    Json sub = object("Subtitle");
    add(sub, rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {900, 60}));
    add(sub, text(subtitle, 30, rgba(0.85f, 0.9f, 1, 0), "middleCenter", false));
    child(s, sub);
  }
  return s;
}

}  // namespace

Json makeHud() {
  Json ui = object("UI", "ui");
  Json canvas = component("Canvas");
  canvas["referenceResolution"] = vec(glm::vec2(1280, 720));
  canvas["matchWidthOrHeight"] = 0.5;
  add(ui, canvas);
  Json music = component("AudioSource");
  music["clip"] = "sounds/level_music.wav";
  music["loop"] = true;
  music["playOnAwake"] = true;
  music["volume"] = 1;
  add(ui, music);
  add(ui, player({"Finish UI first", "UI Time is up"}));

  Json flash = object("Screen Collision");
  add(flash, fullScreen());
  add(flash, image(rgba(1, 0.12f, 0.08f, 0)));
  add(flash, player({"UI Collision"}));
  child(ui, flash);

  child(ui, timer());
  for (int i = 0; i < kPopUps; ++i) {
    child(ui, popUp("Add " + std::to_string(i), "add" + std::to_string(i), true, i));
    child(ui, popUp("Del " + std::to_string(i), "del" + std::to_string(i), false, i));
  }

  Json lose = object("Lose Pyramide");
  add(lose, rect({0.5f, 1}, {0.5f, 1}, {0, -96}, {64, 64}));
  add(lose, image(rgba(1, 0.4f, 0.35f, 0), "sprites/lose_pyramide.svg"));
  add(lose, player({"UI Lose Pyramide"}));
  child(ui, lose);

  Json back = object("Way Back");
  add(back, rect({0.5f, 0}, {0.5f, 0}, {0, 26}, {560, 12}));
  add(back, image(rgba(0.05f, 0.08f, 0.14f, 0.65f), "", 6));
  child(ui, back);
  Json way = object("Way");
  add(way, rect({0.5f, 0}, {0.5f, 0}, {0, 26}, {560, 12}));
  Json bar = image(rgba(0.35f, 0.9f, 1, 0.95f), "", 6);
  bar["imageType"] = "filled";
  bar["fillMethod"] = "horizontal";
  bar["fillAmount"] = 0;
  add(way, bar);
  child(ui, way);

  Json pause = object("Pause");
  add(pause, rect({1, 1}, {1, 1}, {-24, -20}, {64, 64}));
  Json pauseImage = image(rgba(1, 1, 1, 0.9f), "sprites/pause.svg");
  pauseImage["raycastTarget"] = true;
  add(pause, pauseImage);
  child(ui, pause);

  Json level = object("Level Name");
  add(level, rect({0, 1}, {0, 1}, {28, -24}, {300, 40}));
  add(level, text("Level 1", 26, rgba(0.8f, 0.92f, 1, 0.9f), "middleLeft"));
  child(ui, level);

  child(ui, screen("Result", "Level complete", "", rgba(1, 0.93f, 0.6f), true));
  child(ui,
        screen("Time Up", "Time is up", "Break glass to win seconds", rgba(1, 0.45f, 0.4f), false));
  return ui;
}

}  // namespace levelgen
