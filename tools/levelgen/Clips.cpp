#include "Clips.h"

namespace levelgen {

namespace {

class Clip {
 public:
  Clip(std::string name, const std::string& wrap, float length) : name_(std::move(name)) {
    tree_["name"] = name_;
    tree_["wrapMode"] = wrap;
    tree_["length"] = length;
    tree_["tracks"] = Json::array();
  }
  Clip& track(const std::string& path, const std::string& property, Json curve) {
    tree_["tracks"].push_back(
        {{"path", path}, {"property", property}, {"curve", std::move(curve)}});
    return *this;
  }
  // The object's own active flag, on for the whole clip.
  Clip& show(const std::string& path) { return track(path, "active", curve({{0, 1}})); }
  ClipFile done() const { return {name_, tree_}; }

 private:
  std::string name_;
  Json tree_ = Json::object();
};

// A pulse of the rectangle's scale: 1 -> peak -> 1 over `length`.
Json pulse(float peak, float length) {
  return curve({{0, 1}, {length * 0.35f, peak}, {length, 1}});
}

// A decaying shake around 0.
Json shake(float amplitude, float length, int swings) {
  Json keys = Json::array();
  keys.push_back({0.0f, 0.0f});
  for (int i = 1; i <= swings; ++i) {
    const float t = length * static_cast<float>(i) / static_cast<float>(swings + 1);
    const float fade = 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings);
    keys.push_back({t, amplitude * fade * ((i % 2) ? 1.0f : -1.0f)});
  }
  keys.push_back({length, 0.0f});
  Json c = Json::object();
  c["keys"] = keys;
  return c;
}

// An active flag that switches on at `at`.
Json step(float at) {
  return curve({{0, 0}, {at - 0.01f, 0}, {at, 1}});
}

}  // namespace

std::vector<ClipFile> makeClips() {
  std::vector<ClipFile> out;
  // On "UI": the result screen (dim cover, title, stars popping in) and the time-up screen.
  out.push_back(
      Clip("Finish UI first", "once", 2.0f)
          .show("Result")
          .track("Result", "color.a", curve({{0, 0}, {0.8f, 0.62f}}))
          .track("Result/Title", "color.a", curve({{0, 0}, {0.4f, 0}, {1.0f, 1}}))
          .track("Result/Title", "scale", curve({{0, 0.6f}, {0.4f, 0.6f}, {1.0f, 1}}))
          .track("Result/Stars", "scale", curve({{0, 0}, {0.9f, 0}, {1.5f, 1.2f}, {2.0f, 1}}))
          .track("Result/Stars", "color.a", curve({{0, 0}, {0.9f, 0}, {1.3f, 1}}))
          .track("Timer", "scale", curve({{0, 2.1f}, {0.6f, 2.1f}, {1.2f, 0}}))
          .track("Pause", "color.a", curve({{0, 0.9f}, {0.4f, 0}}))
          .track("Result/Buttons", "active", step(1.4f))
          .track("Result/Buttons", "scale", curve({{0, 0.7f}, {1.4f, 0.7f}, {1.8f, 1}}))
          .done());
  out.push_back(Clip("UI Time is up", "once", 1.6f)
                    .show("Time Up")
                    .track("Time Up", "color.a", curve({{0, 0}, {0.9f, 0.7f}}))
                    .track("Time Up/Title", "scale", curve({{0, 0}, {0.5f, 1.25f}, {0.8f, 1}}))
                    .track("Time Up/Title", "color.a", curve({{0, 0}, {0.4f, 1}}))
                    .track("Time Up/Subtitle", "color.a", curve({{0, 0}, {0.8f, 0}, {1.6f, 1}}))
                    .track("Pause", "color.a", curve({{0, 0.9f}, {0.4f, 0}}))
                    .track("Time Up/Buttons", "active", step(1.0f))
                    .track("Time Up/Buttons", "scale", curve({{0, 0.7f}, {1.0f, 0.7f}, {1.4f, 1}}))
                    .done());
  // On "UI", the in-level controls: the pause panel in and out, and the fade to black before a
  // scene change (0.4 s, or 0.2 s for the restart after the run ended).
  out.push_back(
      Clip("Pause On", "once", 0.45f)
          .show("Pause Panel")
          .track("Pause Panel", "color.a", curve({{0, 0}, {0.35f, 0.62f}}))
          .track("Pause Panel/Title", "color.a", curve({{0, 0}, {0.3f, 1}}))
          .track("Pause Panel/Buttons", "scale", curve({{0, 0.6f}, {0.3f, 1.06f}, {0.45f, 1}}))
          .track("Pause", "color.a", curve({{0, 0.9f}, {0.2f, 0}}))
          .done());
  out.push_back(Clip("Pause Continue", "once", 0.3f)
                    .track("Pause Panel", "active", curve({{0, 1}, {0.28f, 1}, {0.3f, 0}}))
                    .track("Pause Panel", "color.a", curve({{0, 0.62f}, {0.25f, 0}}))
                    .track("Pause Panel/Title", "color.a", curve({{0, 1}, {0.2f, 0}}))
                    .track("Pause Panel/Buttons", "scale", curve({{0, 1}, {0.25f, 0.2f}}))
                    .track("Pause", "color.a", curve({{0, 0}, {0.3f, 0.9f}}))
                    .done());
  for (const auto& [name, length] :
       {std::pair{"Pause Other", 0.4f}, std::pair{"Finish Other", 0.4f},
        std::pair{"Pause need reset", 0.2f}}) {
    out.push_back(Clip(name, "once", length)
                      .track("Blackout", "color.a", curve({{0, 0}, {length, 1}}))
                      .done());
  }
  // On "Screen Collision": a red flash over the whole screen.
  out.push_back(Clip("UI Collision", "once", 0.6f)
                    .track("", "color.a", curve({{0, 0.55f}, {0.6f, 0}}))
                    .done());
  // On "Time Info s" and "Time Element": the timer swells when time is added and shrinks when
  // it is taken.
  out.push_back(Clip("UI Energy add", "once", 0.5f).track("", "scale", pulse(1.3f, 0.5f)).done());
  out.push_back(Clip("UI Energy del", "once", 0.5f).track("", "scale", pulse(0.8f, 0.5f)).done());
  // On "Energy Less": the low-time glow throbs until time is back above ten seconds.
  out.push_back(Clip("UI Energy less", "loop", 1.0f)
                    .track("", "color.a", curve({{0, 0.15f}, {0.5f, 0.85f}, {1.0f, 0.15f}}))
                    .track("", "scale", curve({{0, 1}, {0.5f, 1.12f}, {1.0f, 1}}))
                    .done());
  out.push_back(Clip("UI Energy upless", "once", 0.4f)
                    .track("", "color.a", curve({{0, 0.6f}, {0.4f, 0}}))
                    .track("", "scale", curve({{0, 1}, {0.4f, 1}}))
                    .done());
  // On the pop-ups: "+3" rises and fades, "-5" drops and fades.
  out.push_back(Clip("UI Add time", "once", 1.1f)
                    .track("", "anchoredPosition.y", curve({{0, -70}, {1.1f, -10}}))
                    .track("", "color.a", curve({{0, 1}, {0.6f, 1}, {1.1f, 0}}))
                    .track("", "scale", pulse(1.35f, 0.45f))
                    .done());
  out.push_back(Clip("UI Dell time", "once", 1.1f)
                    .track("", "anchoredPosition.y", curve({{0, -70}, {1.1f, -130}}))
                    .track("", "color.a", curve({{0, 1}, {0.6f, 1}, {1.1f, 0}}))
                    .track("", "scale", pulse(1.35f, 0.45f))
                    .done());
  // On "Lose Pyramide": the lost-target notice blinks twice.
  out.push_back(
      Clip("UI Lose Pyramide", "once", 1.4f)
          .track("", "color.a", curve({{0, 0}, {0.2f, 1}, {0.5f, 0.3f}, {0.8f, 1}, {1.4f, 0}}))
          .track("", "scale", curve({{0, 0.6f}, {0.25f, 1.15f}, {0.5f, 1}}))
          .done());
  // On the course's hint sprites: a pointer arrow bobbing over its target, a notice that pulses.
  out.push_back(Clip("Arrow", "loop", 1.0f)
                    .track("", "localPosition.y", curve({{0, 0}, {0.5f, 0.35f}, {1.0f, 0}}))
                    .done());
  out.push_back(Clip("Notify", "loop", 1.2f)
                    .track("", "scale", curve({{0, 1}, {0.6f, 1.15f}, {1.2f, 1}}))
                    .done());
  // On the camera rig (its local position only: the camera flies on its own z inside it).
  out.push_back(Clip("CameraCollision", "once", 0.6f)
                    .track("", "localPosition.x", shake(0.35f, 0.6f, 5))
                    .track("", "localPosition.y", shake(-0.2f, 0.6f, 4))
                    .done());
  out.push_back(Clip("CameraTimeUp", "once", 2.5f)
                    .track("", "localPosition.y", curve({{0, 0, 0, 0}, {2.5f, -0.9f, 0, 0}}))
                    .track("", "localPosition.x", curve({{0, 0}, {1.2f, 0.15f}, {2.5f, 0}}))
                    .done());
  out.push_back(Clip("CameraTimeUpColl", "once", 2.5f)
                    .track("", "localPosition.x", shake(0.6f, 0.9f, 6))
                    .track("", "localPosition.y", curve({{0, 0}, {0.3f, 0.2f}, {2.5f, -1.1f}}))
                    .done());
  out.push_back(Clip("CameraFinishShake", "once", 0.9f)
                    .track("", "localPosition.y", shake(0.22f, 0.9f, 5))
                    .track("", "localPosition.x", shake(0.1f, 0.9f, 3))
                    .done());
  return out;
}

}  // namespace levelgen
