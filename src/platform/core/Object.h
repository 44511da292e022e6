#pragma once
// Base of everything a reference can point at (scene objects and components). Each object owns a
// life token shared with the references to it; destroying the object clears the token, so a
// reference reads as empty instead of dangling.

#include <memory>

namespace platform {

class Object;

struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->object = nullptr; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace platform
