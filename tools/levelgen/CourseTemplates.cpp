/*
 * Derives the lesson target from the first glass template by copying its tree, adding the lesson
 * parts and returning it under its own path. The base list is left unchanged.
 */
#include "CourseTemplates.h"

#include <stdexcept>

#include "names/Layers.h"

namespace levelgen {

namespace {

// The arrow over the target, bobbing while nobody has shot it.
Json arrowHolder() {
  // The height of 2.6 belongs to the holder and the clip plays on the arrow inside, so the
  // movement is relative to the holder.
  Json holder = object("Arrow Holder", "arrowHolder");
  holder["layer"] = names::layer::IgnoreRay;
  at(holder, {0, 2.6f, 0});
  Json arrow = object("Arrow", "arrow");
  arrow["layer"] = names::layer::IgnoreRay;
  Json sprite = component("SpriteRenderer");
  sprite["sprite"] = "sprites/Arrow.svg";
  sprite["size"] = vec(glm::vec2(0.55f, 0.8f));
  add(arrow, sprite);
  Json a = component("Animation");
  a["clips"] = Json::array({"Arrow"});
  a["playAutomatically"] = true;
  add(arrow, a);
  child(holder, arrow);
  return holder;
}

}  // namespace

std::vector<TemplateFile> makeCourseTemplates(const std::vector<TemplateFile>& base) {
  const std::string from = glassTemplate(0);
  for (const TemplateFile& t : base) {
    if (t.path != from) continue;
    Json glass = t.tree;
    glass["name"] = "Glass Lesson";
    for (Json& c : glass["children"]) {
      // Only the body gets the lesson component, and its CrashFull is pointed at the holder rather
      // than the arrow, so the whole pointer is covered. Children without an id read as empty and
      // are skipped.
      if (c.value("id", "") != "body") continue;
      Json study = component("StudyOfPlayer");
      study["Arrow"] = "arrow";
      c["components"].push_back(study);
      for (Json& comp : c["components"])
        if (comp["type"] == "CrashFull") comp["ArrowT"] = "arrowHolder";
    }
    // Added after the loop, since growing the children while walking them would invalidate the
    // iteration.
    child(glass, arrowHolder());
    glass["comment"] = "Glass target 1 with the lesson's pointer arrow over it.";
    return {{kLessonGlass, glass}};
  }
  // Reached only when the base list has no such path; failing here keeps a missing template from
  // going unnoticed.
  throw std::runtime_error("no template " + from + " to make the lesson glass from");
}

}  // namespace levelgen
