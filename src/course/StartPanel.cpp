/*
 * Brings up a table of buttons in two stages. The show routine waits, activates the objects and
 * sets Stat; onFixedUpdate then raises the table's alpha step by step and at the end freezes time.
 * Unless the stored flag is 1 the routine is not started.
 */
#include "course/StartPanel.h"

#include "names/Layers.h"
#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<StartPanel> registration("StartPanel", [](auto& t) {
  t.field("Table", &StartPanel::Table);
  t.field("Continie", &StartPanel::Continie);
  t.field("New", &StartPanel::New);
  t.field("Menu", &StartPanel::Menu);
  t.field("TableRT", &StartPanel::TableRT);
  t.field("ContinieRT", &StartPanel::ContinieRT);
  t.field("NewRT", &StartPanel::NewRT);
  t.field("MenuRT", &StartPanel::MenuRT);
  t.field("Cam", &StartPanel::Cam);
  t.state("Stat", &StartPanel::Stat);
});
}  // namespace

void StartPanel::onStart() {
  if (engine().settings().getInt(std::string(names::key::SaveFlight), 0) != 1) return;
  startRoutine(show(), "show");
}

platform::Routine StartPanel::show() {
  if (Cam) Cam->setLayer(names::layer::IgnoreRay);
  co_await platform::waitSeconds(0.5);
  for (auto* o : {&Table, &Continie, &New, &Menu})
    if (*o) (*o)->setActive(true);
  Stat = true;
}

void StartPanel::onFixedUpdate() {
  if (!Stat) return;
  platform::UiImage* table = TableRT.get();
  // From alpha 0 the table needs about 20 fixed steps of 0.05. The other images copy its whole
  // colour, not only the alpha. With no table image the fade is skipped and time freezes at once.
  if (table && table->alpha() < 1) {
    table->setAlpha(table->alpha() + 0.05f);
    for (auto* image : {&ContinieRT, &NewRT, &MenuRT})
      if (*image) (*image)->color = table->color;
  } else {
    engine().time().setTimeScale(0);
    // Cleared so the freeze is applied once and a later change of the time scale is not
    // overwritten here.
    Stat = false;
  }
}
