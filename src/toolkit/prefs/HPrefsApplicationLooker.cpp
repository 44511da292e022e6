#include "toolkit/prefs/HPrefsApplicationLooker.h"

#include <exception>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "toolkit/prefs/HPrefsSerialization.h"

namespace HomeTools::HPrefs {

namespace {
const platform::Registration<HPrefsApplicationLooker> registration("HPrefsApplicationLooker",
                                                                   nullptr);
}

void HPrefsApplicationLooker::UpdateData() {
  HPrefsSerialization::SaveDataToFile("default", "default");
}

void HPrefsApplicationLooker::onCreate() {
  // A duplicate holder destroying itself at creation takes its looker along: that one must not
  // reload the file over values the live looker has not saved yet.
  if (object().destroyPending()) return;
  const auto& folder = engine().options().dataFolder;
  useDisk_ = !folder.empty();
  if (!useDisk_) return;
  HPrefsSerialization::SetPersistentDataPath(folder);
  try {
    HPrefsSerialization::LoadDataFromFile("default", "default");
  } catch (const std::exception& e) {
    engine().log().error(e.what());
    return;
  }
  save();
}

void HPrefsApplicationLooker::onLifeEvent(platform::LifeEvent event) {
  using platform::LifeEvent;
  if (event == LifeEvent::FocusLost || event == LifeEvent::Paused || event == LifeEvent::Quit) {
    save();
  }
}

void HPrefsApplicationLooker::save() {
  if (!useDisk_) return;
  try {
    UpdateData();
  } catch (const std::exception& e) {
    engine().log().error(e.what());
  }
}

}  // namespace HomeTools::HPrefs
