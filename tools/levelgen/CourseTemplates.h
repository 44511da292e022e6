#pragma once
// Templates made from the level's own: the lesson glass target (glass target 1 whose body holds
// the lesson's pointer arrow, faded and removed when the target breaks).

#include <vector>

#include "Templates.h"

namespace levelgen {

inline constexpr const char* kLessonGlass = "Targets/Glass lesson";

std::vector<TemplateFile> makeCourseTemplates(const std::vector<TemplateFile>& base);

}  // namespace levelgen
