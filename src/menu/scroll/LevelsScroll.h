#pragma once
// The menu's scroll, wired when the catalogue attaches this component: the touch sampler and the
// paged scroll over the "Levels Scroll" object's pages, both registered with the update
// dispatcher (sampler first). On its first frame the row glides to the last played level's page.
// A missing hierarchy, no levels or a page without width are logged and build no scroll.

#include <memory>

#include "menu/scroll/LevelsMainLoop.h"
#include "menu/scroll/StatisticsScroll.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/input/HandleObject.h"
#include "toolkit/input/InputSyncBehaviour.h"

namespace Updated::Scripts::Menu::ScrollComponents {

class LevelsScroll : public platform::Behaviour {
 public:
  static constexpr const char* kContainerName = "Levels Scroll";

  // Null when no scroll could be built.
  Architecture::Statistics::StatisticsScroll* StatisticsScroll() const { return scroll_.get(); }
  LevelsMainLoop* MainLoop() const { return statistic_.get(); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  std::unique_ptr<HomeTools::Input::InputSyncBehaviour> input_;
  std::unique_ptr<HomeTools::Handling::HandleObject> dragArea_;
  std::unique_ptr<LevelsMainLoop> statistic_;
  std::unique_ptr<Architecture::Statistics::StatisticsScroll> scroll_;
  platform::Ref<HTools::SyncWithBehaviour> dispatcher_;
};

}  // namespace Updated::Scripts::Menu::ScrollComponents
