#pragma once
// The log line of a run, course or prop component whose scene reference is missing: the action that
// needs it is skipped, and the line names the object and the field.

#include <string_view>

namespace platform {
class Component;
}

void missingReference(const platform::Component& component, std::string_view field);
