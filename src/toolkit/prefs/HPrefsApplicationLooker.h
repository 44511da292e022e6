#pragma once
// Loads the toolkit's key-value file when created and saves it when the app loses focus, is paused
// or quits. A failed load is logged and skips the save that would follow it, so the unreadable
// file stays until the next life-event save rewrites it from memory. Without a data folder (an
// engine kept in memory) it stays off the disk.

#include "platform/core/Behaviour.h"

namespace HomeTools::HPrefs {

class HPrefsApplicationLooker : public platform::Behaviour {
 public:
  // Saves the maps to the default file (errors throw).
  static void UpdateData();

  void onLifeEvent(platform::LifeEvent event) override;

 protected:
  void onCreate() override;

 private:
  void save();
  bool useDisk_ = false;
};

}  // namespace HomeTools::HPrefs
