#pragma once
// A message hub keyed by text: callbacks listed per message, called in order when it is sent.
// A member is a shared callback so it can be named again to remove it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace HomeTools::Messenger {

class MainMessenger {
 public:
  using Member = std::shared_ptr<const std::function<void()>>;

  static inline std::map<std::string, std::vector<Member>, std::less<>> messengerCollector;

  // Makes a member from a callback.
  static Member MakeMember(std::function<void()> callback) {
    return std::make_shared<const std::function<void()>>(std::move(callback));
  }
  // Appends the member to the message's list (made on first use).
  static void AddMember(const Member& member, const std::string& message);
  // Removes one occurrence of the member, if the message has a list.
  static void RemoveMember(const Member& member, const std::string& message);
  // Calls every member of the message in order; a message without a list does nothing. Members
  // added or removed by a callback take effect from the next send.
  static void SendMessage(std::string_view message);
  template <class T>
  static void SendMessage(const T& /*eventData*/, std::string_view message) {
    SendMessage(message);
  }
};

}  // namespace HomeTools::Messenger
