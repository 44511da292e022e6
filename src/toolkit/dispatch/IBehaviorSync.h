#pragma once
// The observer interface of the update dispatcher: a plain object (not a scene component) that
// takes part in the frame loop. `Start` runs at every registration, `Update` once per frame.
//
// Dispatchers hold observers by reference only. So that a forgotten Dispose never leads to a call
// on a destroyed object, each observer owns a small token that its registrations share; the
// destructor clears it and the dispatcher then reads the entry as empty and skips it.

#include <memory>

namespace HTools {

class IBehaviorSync {
 public:
  struct Token {
    IBehaviorSync* target = nullptr;
  };

  IBehaviorSync() : token_(std::make_shared<Token>(Token{this})) {}
  // A copy is a new observer with registrations of its own (none yet).
  IBehaviorSync(const IBehaviorSync&) : IBehaviorSync() {}
  IBehaviorSync& operator=(const IBehaviorSync&) { return *this; }
  virtual ~IBehaviorSync() { token_->target = nullptr; }

  virtual void Start() = 0;
  virtual void Update() = 0;

  const std::shared_ptr<Token>& syncToken() const { return token_; }

 private:
  std::shared_ptr<Token> token_;
};

}  // namespace HTools
