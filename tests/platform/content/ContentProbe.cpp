/*
 * Registers the probe's fields under the names that scene files use, and holds the single event
 * list that the hooks of all probes append to.
 */
#include "platform/content/ContentTestKit.h"
#include "platform/core/ComponentRegistry.h"

namespace content_test {

std::vector<std::string>& ContentProbe::trace() {
  // Built on first call, so it does not depend on the order in which static objects are set up.
  static std::vector<std::string> events;
  return events;
}

namespace {
const platform::Registration<ContentProbe> registration("ContentProbe", [](auto& t) {
  t.field("label", &ContentProbe::label);
  t.field("speed", &ContentProbe::speed);
  t.field("count", &ContentProbe::count);
  t.field("offset", &ContentProbe::offset);
  t.field("target", &ContentProbe::target);
  t.field("peers", &ContentProbe::peers);
  // Registered as state, not as a field: it can be read by name, but content that sets it is
  // rejected.
  t.state("hits", &ContentProbe::hits);
});
}  // namespace

}  // namespace content_test
