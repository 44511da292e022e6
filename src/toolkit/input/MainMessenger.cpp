/*
 * Keeps a list of shared callbacks per message text; a member added twice is called twice.
 */
#include "toolkit/input/MainMessenger.h"

#include <algorithm>

namespace HomeTools::Messenger {

void MainMessenger::AddMember(const Member& member, const std::string& message) {
  if (member) messengerCollector[message].push_back(member);
}

void MainMessenger::RemoveMember(const Member& member, const std::string& message) {
  auto it = messengerCollector.find(message);
  if (it == messengerCollector.end()) return;
  auto& list = it->second;
  // Shared pointers compare by address, so only the very member that was added is found, not
  // another made from the same callback.
  auto found = std::find(list.begin(), list.end(), member);
  if (found != list.end()) list.erase(found);
}

void MainMessenger::SendMessage(std::string_view message) {
  auto it = messengerCollector.find(message);
  if (it == messengerCollector.end()) return;
  const std::vector<Member> members = it->second;  // callbacks may change the list
  for (const Member& m : members) {
    // AddMember rejects a null pointer but not an empty function, which would throw when called.
    if (m && *m) (*m)();
  }
}

}  // namespace HomeTools::Messenger
