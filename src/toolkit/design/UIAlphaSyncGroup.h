#pragma once
// Drives a tree of alpha animators with one call: each operation acts on the group's own
// animators in order, then on each subgroup in order. Members are held by reference and skipped
// once destroyed; a group never takes a subgroup that would contain it (no cycles).

#include <memory>
#include <vector>

#include "toolkit/design/UIAlphaSync.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace HomeTools::Source::Design {

class UIAlphaSyncGroup {
 public:
  UIAlphaSyncGroup() : self_(std::make_shared<UIAlphaSyncGroup*>(this)) {}
  UIAlphaSyncGroup(const UIAlphaSyncGroup&) = delete;
  UIAlphaSyncGroup& operator=(const UIAlphaSyncGroup&) = delete;
  ~UIAlphaSyncGroup() { *self_ = nullptr; }

  void Speed(float speed);
  void Run();
  void Stop();
  void PrepareToWork();  // each with -1
  void SetAlpha(float alpha);
  void SetDefaultAlpha(float alpha);
  void SetAlphaByDynamic(float alpha);

  void AddSync(UIAlphaSync* sync);
  void AddSyncGroup(UIAlphaSyncGroup* group);
  void RemoveSync(UIAlphaSync* sync);
  void RemoveSyncGroup(UIAlphaSyncGroup* group);

  std::size_t syncCount() const { return uiAlphaSyncs.size(); }
  std::size_t groupCount() const { return uiAlphaSyncGroup.size(); }

 private:
  template <class Fn>
  void forEach(const Fn& fn);
  bool contains(const UIAlphaSyncGroup* group) const;

  std::shared_ptr<UIAlphaSyncGroup*> self_;
  std::vector<std::shared_ptr<HTools::IBehaviorSync::Token>> uiAlphaSyncs;
  std::vector<std::shared_ptr<UIAlphaSyncGroup*>> uiAlphaSyncGroup;
};

}  // namespace HomeTools::Source::Design
