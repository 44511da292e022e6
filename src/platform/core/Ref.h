#pragma once
// A non-owning reference to a scene object or component that reads as empty once its target is
// destroyed. Dereferencing an empty reference is a fatal error with a clear message.

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace platform {

[[noreturn]] void fatalEmptyReference(const char* typeName);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->lifeToken() : nullptr) {}
  Ref(T& target) : token_(target.lifeToken()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : token_(other.token()) {}

  // The target, or nullptr once it is destroyed (or if never set).
  T* get() const {
    if (!token_ || !token_->object) return nullptr;
    return static_cast<T*>(token_->object);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  // Reference to another type of the same target (nullptr when it is not one).
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  void reset() { token_.reset(); }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& checked() const {
    T* t = get();
    if (!t) fatalEmptyReference(typeid(T).name());
    return *t;
  }

  std::shared_ptr<LifeToken> token_;
};

}  // namespace platform
