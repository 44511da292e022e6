#pragma once
// The toolkit's persistent holder: the object "_instances" lives from its creation to the end of
// the process. A later holder (the first scene opened again) destroys its own object at creation.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Engine;
}

namespace HomeTools {

class SingletonCenter : public platform::Behaviour {
 public:
  // The live holder; makes the object "_instances" with a holder when there is none.
  static SingletonCenter& Instance(platform::Engine& engine);

 protected:
  void onCreate() override;

 private:
  static platform::Ref<SingletonCenter> _instance;
};

}  // namespace HomeTools
