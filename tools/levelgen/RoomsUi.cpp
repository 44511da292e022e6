/*
 * Builds the JSON pieces from which the screens are assembled, and the animation clips and SVG
 * pictures they use. Some builders return one component for the caller to add to an object, while
 * the canvas, button and camera builders return a whole object ready to be nested or listed. The
 * clips reach objects by name and the pictures are found by file name, so a rename here has to be
 * matched in the scene builders. Nothing is kept between calls.
 */
#include "RoomsUi.h"

#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

namespace levelgen {

// The match value 0.5 weighs the screen's width and height equally when the layout is scaled from
// the 1280 × 720 reference, so positions and sizes under this canvas are in units of that
// reference.
Json screenCanvas(const std::string& name, const std::string& id) {
  Json o = object(name, id);
  Json canvas = component("Canvas");
  canvas["referenceResolution"] = vec(glm::vec2(1280, 720));
  canvas["matchWidthOrHeight"] = 0.5;
  add(o, canvas);
  add(o, fullScreen());
  return o;
}

Json uiRect(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
  return rect(anchor, {0.5f, 0.5f}, position, size);
}

// The tap flag is written in both cases, so it does not hang on what image() sets. Decoration
// keeps the default false and lets taps through; uiButton passes true, since its picture is what
// receives the tap.
Json uiImage(const Json& color, const std::string& sprite, bool catches, float corner) {
  Json i = image(color, sprite, corner);
  i["raycastTarget"] = catches;
  return i;
}

Json uiText(const std::string& content, int size, const Json& color) {
  return text(content, size, color, "middleCenter");
}

Json calls(const std::vector<Call>& list) {
  Json out = Json::array();
  for (const Call& c : list) {
    Json call = {{"target", c.target}, {"component", c.component}, {"operation", c.operation}};
    // A call without an argument carries no arg key at all. Only null is left out: false, 0 and an
    // empty string are real arguments and are written.
    if (!c.arg.is_null()) call["arg"] = c.arg;
    out.push_back(call);
  }
  return out;
}

Json uiButton(const std::string& name, const std::string& id, const std::string& label,
              const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
              const std::vector<Call>& onClick, const Json& color) {
  Json b = object(name, id);
  add(b, uiRect(anchor, position, size));
  add(b, uiImage(color, "", true, 12));
  Json button = component("Button");
  button["onClick"] = calls(onClick);
  add(b, button);
  add(b, quietSource("sounds/button_click.wav", 0.8f));
  // From here on the local variable hides the function text(), so the label has to be built
  // through uiText.
  Json text = object("Button Caption");
  add(text, fullScreen());
  add(text, uiText(label, 20, rgba(1, 1, 1)));
  child(b, text);
  return b;
}

Json quietSource(const std::string& clip, float volume) {
  Json s = component("AudioSource");
  if (!clip.empty()) s["clip"] = clip;
  s["playOnAwake"] = false;
  s["volume"] = volume;
  return s;
}

Json plainCamera(const std::string& name, const glm::vec3& position, const Json& background) {
  Json cam = object(name, "camera");
  at(cam, position);
  Json camera = component("Camera");
  camera["fieldOfView"] = 60;
  camera["nearClipPlane"] = 0.1;
  camera["farClipPlane"] = 100;
  camera["gradientSky"] = false;
  camera["backgroundColor"] = background;
  add(cam, camera);
  add(cam, component("AudioListener"));
  return cam;
}

Json sprite3d(const std::string& picture, const glm::vec2& size, const Json& color) {
  Json s = component("SpriteRenderer");
  if (!picture.empty()) s["sprite"] = picture;
  s["size"] = vec(size);
  s["color"] = color;
  return s;
}

namespace {

// Starts with an empty track list, which track() fills. The length is given apart from the curves,
// so it has to reach at least the last key for the motion to play out.
Json clip(const std::string& name, const std::string& wrap, float length) {
  Json c = Json::object();
  c["name"] = name;
  c["wrapMode"] = wrap;
  c["length"] = length;
  c["tracks"] = Json::array();
  return c;
}

// The path names an object below the one that plays the clip. An empty path means the playing
// object itself, as the splash title uses it.
void track(Json& c, const std::string& path, const std::string& property, Json curve) {
  c["tracks"].push_back({{"path", path}, {"property", property}, {"curve", std::move(curve)}});
}

// A faceted glass shard (a kite), centred on (cx, cy), for the splash emblem and the room pictures.
std::string shard(float cx, float cy, float w, float h, const std::string& fill, float opacity) {
  char buf[256];
  // The corners run top, right, bottom, left, with the side corners an eighth of the height above
  // the centre, which makes the lower part longer. For shard(256, 256, 120, 230) the top is at y
  // 141, the sides at x 316 and 196 near y 227, and the bottom at y 371.
  std::snprintf(buf, sizeof buf,
                "<polygon points='%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f' fill='%s' "
                "fill-opacity='%.2f'/>",
                cx, cy - h / 2, cx + w / 2, cy - h / 8, cx, cy + h / 2, cx - w / 2, cy - h / 8,
                fill.c_str(), opacity);
  return buf;
}

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
         std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "'>" + body + "</svg>\n";
}

// A room's picture: a doorway in perspective in the room's colours with shards flying out.
std::string roomPicture(const std::string& wall, const std::string& glow, int seed) {
  std::string b = "<rect width='256' height='256' rx='28' fill='" + wall + "'/>";
  b += "<polygon points='40,40 216,40 176,90 80,90' fill='#ffffff' fill-opacity='0.10'/>";
  b += "<polygon points='40,216 216,216 176,166 80,166' fill='#000000' fill-opacity='0.25'/>";
  b += "<rect x='80' y='90' width='96' height='76' fill='" + glow + "' fill-opacity='0.85'/>";
  for (int i = 0; i < 5; ++i) {
    // Degrees turned into radians. Steps of 71° spread the five shards round the doorway, and the
    // seed turns the whole ring: seed 1 gives 37°, 108°, 179°, 250° and 321°. Nothing is random,
    // so the picture comes out the same on each run.
    const float a = static_cast<float>(seed * 37 + i * 71) * 0.0174533f;
    b += shard(128 + 70 * std::cos(a), 128 + 60 * std::sin(a), 22, 40, "#e8f7ff", 0.8f);
  }
  b += "<rect x='6' y='6' width='244' height='244' rx='24' fill='none' stroke='" + glow +
       "' stroke-width='6'/>";
  return svg(256, 256, b);
}

}  // namespace

std::vector<ClipFile> makeScreenClips() {
  std::vector<ClipFile> out;
  // The splash title fades with the splash picture (3 s, then 20 steps of 0.05).
  Json title = clip("Splash Title", "clampForever", 3.4f);
  // The last key lies at the clip's end, so the title fades out fully and clampForever then holds
  // it at alpha 0.
  track(title, "", "color.a", curve({{0, 0}, {0.6f, 1}, {3.0f, 1}, {3.4f, 0}}));
  out.push_back({"Splash Title", title});
  // On a room menu's "UI": the cover fades in before a room or the other mode loads.
  Json load = clip("LoadScreen", "clampForever", 1.0f);
  // A single key at time 0 switches the cover on as the clip starts, so the scene can keep it off
  // until then.
  track(load, "Cover", "active", curve({{0, 1}}));
  track(load, "Cover", "color.a", curve({{0, 0}, {0.9f, 1}}));
  out.push_back({"LoadScreen", load});
  // The social links slide in from the right.
  Json social = clip("UI Social", "clampForever", 0.5f);
  track(social, "Social Links", "active", curve({{0, 1}}));
  track(social, "Social Links", "anchoredPosition.x", curve({{0, 260}, {0.5f, -110}}));
  out.push_back({"UI Social", social});
  // The sound button's halves swap places (in: the off face comes to the front).
  for (const auto& [name, from, to] :
       {std::tuple{"SoundAnimIn", 0.0f, 1.0f}, std::tuple{"SoundAnimOut", 1.0f, 0.0f}}) {
    Json c = clip(name, "clampForever", 0.4f);
    // With from 0 and to 1, P1 shrinks from 1 to 0.7 while P2 grows from 0.7 to 1. SoundAnimOut
    // runs the same numbers backwards, so either clip starts where the other ends.
    track(c, "P1", "scale", curve({{0, 1 - 0.3f * from}, {0.4f, 1 - 0.3f * to}}));
    track(c, "P2", "scale", curve({{0, 0.7f + 0.3f * from}, {0.4f, 0.7f + 0.3f * to}}));
    out.push_back({name, c});
  }
  // The carousel's pages: in from the right and out to the left (next), and the reverse.
  auto slide = [&](const std::string& name, float from, float to) {
    Json c = clip(name, "clampForever", 0.333f);
    track(c, "", "active", curve({{0, 1}}));
    track(c, "", "anchoredPosition.x", curve({{0, from}, {0.333f, to}}));
    out.push_back({name, c});
  };
  // The first two clips play together for the next page, the last two for the way back. Both pages
  // of a pair travel 700 units the same way in the same time, so the distance between them stays
  // 700.
  slide("Page In Right", 700, 0);
  slide("Page Out Left", 0, -700);
  slide("Page Out Right", 0, 700);
  slide("Page In Left", -700, 0);
  return out;
}

std::vector<SpriteFile> makeScreenSprites() {
  std::vector<SpriteFile> out;
  std::string emblem = "<circle cx='256' cy='256' r='230' fill='#0b1626'/>";
  emblem += "<circle cx='256' cy='256' r='222' fill='none' stroke='#5fd0ff' stroke-width='8'/>";
  const float angles[] = {0, 50, 110, 160, 215, 275, 320};
  for (int i = 0; i < 7; ++i) {
    const float a = angles[i] * 0.0174533f;
    // The radius cycles through 120, 150 and 180 while the colour alternates, so neighbours
    // differ. Shard 1 stands at 50° and radius 150, about (352, 371).
    const float r = 120 + 30 * static_cast<float>(i % 3);
    emblem += shard(256 + r * std::cos(a), 256 + r * std::sin(a), 44, 84,
                    i % 2 ? "#bfefff" : "#5fd0ff", 0.9f);
  }
  emblem += shard(256, 256, 120, 230, "#e8fbff", 0.95f);
  out.push_back({"splash_emblem.svg", svg(512, 512, emblem)});
  const std::pair<const char*, const char*> rooms[] = {{"#1f2f4a", "#4fb8ff"},
                                                       {"#1c3a3c", "#3dffd0"},
                                                       {"#33264a", "#b07bff"},
                                                       {"#4a2f1c", "#ffa54f"}};
  for (int i = 0; i < 4; ++i)
    out.push_back({"room_" + std::to_string(i + 1) + ".svg",
                   roomPicture(rooms[i].first, rooms[i].second, i + 1)});
  // The gradient's radius is half the picture, 128. Opacity stays 0.9 out to about 70 from the
  // centre, then falls to 0 at 128, so the corners are clear.
  out.push_back({"room_glow.svg",
                 svg(256, 256,
                     "<defs><radialGradient id='g'><stop offset='0.55' stop-color='#ffffff' "
                     "stop-opacity='0.9'/><stop offset='1' stop-color='#ffffff' "
                     "stop-opacity='0'/></radialGradient></defs><rect width='256' height='256' "
                     "fill='url(#g)'/>")});
  out.push_back({"sound_on.svg",
                 svg(128, 128,
                     "<circle cx='64' cy='64' r='60' fill='#163049'/><polygon points='34,50 54,50 "
                     "76,30 76,98 54,78 34,78' fill='#e8fbff'/><path d='M86 44 Q100 64 86 84' "
                     "stroke='#5fd0ff' stroke-width='8' fill='none'/>")});
  out.push_back({"sound_off.svg",
                 svg(128, 128,
                     "<circle cx='64' cy='64' r='60' fill='#2a1a22'/><polygon points='34,50 54,50 "
                     "76,30 76,98 54,78 34,78' fill='#c9b8c0'/><path d='M84 48 L104 80 M104 48 "
                     "L84 80' stroke='#ff6b6b' stroke-width='8'/>")});
  out.push_back({"arrow.svg", svg(128, 128,
                                  "<circle cx='64' cy='64' r='60' fill='#163049'/><polygon "
                                  "points='48,30 92,64 48,98' fill='#5fd0ff'/>")});
  out.push_back({"lock.svg", svg(128, 128,
                                 "<rect x='30' y='58' width='68' height='52' rx='8' "
                                 "fill='#c9d4e0'/><path d='M44 58 V42 A20 20 0 0 1 84 42 V58' "
                                 "stroke='#c9d4e0' stroke-width='10' fill='none'/>")});
  // The carousel's medal of a level not finished yet: three empty stars.
  std::string none;
  // The rings use the same centres, x = 50, 150 and 250 in a 300 × 100 box, as the stars drawn in
  // Sprites.cpp.
  for (int k = 0; k < 3; ++k)
    none += "<circle cx='" + std::to_string(50 + 100 * k) +
            "' cy='50' r='34' fill='none' stroke='#6a7890' stroke-width='8'/>";
  out.push_back({"medal_none.svg", svg(300, 100, none)});
  out.push_back({"light.svg", svg(64, 64,
                                  "<circle cx='32' cy='32' r='28' fill='#ffffff'/><circle "
                                  "cx='32' cy='32' r='14' fill='#fff6c0'/>")});
  return out;
}

}  // namespace levelgen
