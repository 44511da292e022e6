/*
 * Passes each operation down a tree of animators through one recursive walk, forEach, so the
 * public calls differ only in what they do to an animator. Animators are held through their sync
 * tokens and subgroups through a shared cell that the subgroup's destructor sets to null. Entries
 * can therefore outlive their objects, and the walk tests each one before use. The recursion
 * relies on AddSyncGroup keeping the tree free of cycles.
 */
#include "toolkit/design/UIAlphaSyncGroup.h"

#include <algorithm>

namespace HomeTools::Source::Design {

template <class Fn>
void UIAlphaSyncGroup::forEach(const Fn& fn) {
  for (const auto& token : uiAlphaSyncs) {
    // Only UIAlphaSync observers are added to this list.
    if (token->target) fn(static_cast<UIAlphaSync&>(*token->target));
  }
  for (const auto& group : uiAlphaSyncGroup) {
    if (*group) (*group)->forEach(fn);
  }
}

bool UIAlphaSyncGroup::contains(const UIAlphaSyncGroup* group) const {
  // A group counts as containing itself, so AddSyncGroup also turns down a group added to itself.
  if (group == this) return true;
  return std::any_of(uiAlphaSyncGroup.begin(), uiAlphaSyncGroup.end(),
                     [&](const auto& g) { return *g && (*g)->contains(group); });
}

void UIAlphaSyncGroup::Speed(float speed) {
  forEach([&](UIAlphaSync& s) { s.Speed = speed; });
}
void UIAlphaSyncGroup::Run() {
  forEach([](UIAlphaSync& s) { s.Run(); });
}
void UIAlphaSyncGroup::Stop() {
  forEach([](UIAlphaSync& s) { s.Stop(); });
}
void UIAlphaSyncGroup::PrepareToWork() {
  forEach([](UIAlphaSync& s) { s.PrepareToWork(-1.0f); });
}
void UIAlphaSyncGroup::SetAlpha(float alpha) {
  forEach([&](UIAlphaSync& s) { s.JobSetAlpha(alpha); });
}
void UIAlphaSyncGroup::SetDefaultAlpha(float alpha) {
  forEach([&](UIAlphaSync& s) { s.SetDefaultAlpha(alpha); });
}
void UIAlphaSyncGroup::SetAlphaByDynamic(float alpha) {
  forEach([&](UIAlphaSync& s) { s.SetAlphaByDynamic(alpha); });
}

// Duplicates are accepted: an animator added twice is visited twice per call, and RemoveSync takes
// out one entry at a time.
void UIAlphaSyncGroup::AddSync(UIAlphaSync* sync) {
  if (sync) uiAlphaSyncs.push_back(sync->syncToken());
}

void UIAlphaSyncGroup::AddSyncGroup(UIAlphaSyncGroup* group) {
  if (!group || group->contains(this)) return;  // a cycle would recurse for ever
  uiAlphaSyncGroup.push_back(group->self_);
}

void UIAlphaSyncGroup::RemoveSync(UIAlphaSync* sync) {
  if (!sync) return;
  auto it = std::find(uiAlphaSyncs.begin(), uiAlphaSyncs.end(), sync->syncToken());
  if (it != uiAlphaSyncs.end()) uiAlphaSyncs.erase(it);
}

void UIAlphaSyncGroup::RemoveSyncGroup(UIAlphaSyncGroup* group) {
  if (!group) return;
  auto it = std::find(uiAlphaSyncGroup.begin(), uiAlphaSyncGroup.end(), group->self_);
  if (it != uiAlphaSyncGroup.end()) uiAlphaSyncGroup.erase(it);
}

}  // namespace HomeTools::Source::Design
