#pragma once
// One element drawn on a page view (a bar, a dot...). Elements are pooled per view: a view
// clones more from its template element when it needs them and parks the ones it does not.

#include <memory>

#include "menu/scroll/GraphDataStruct.h"

namespace platform {
class UiRect;
}

namespace Architecture::Statistics::Interfaces {

class IGraphElement {
 public:
  virtual ~IGraphElement() = default;
  virtual void SetupViewPlace(platform::UiRect& viewPlace) = 0;
  // Horizontal position inside the view (its centre is 0).
  virtual void SetToView(float position) = 0;
  virtual void SetToPool() = 0;
  virtual void Update(float infoGraph, const GraphDataStruct::Description& infoDescription,
                      bool infoActive, bool highlighted) = 0;
  virtual void UpdateDynamic(float infoGraph, bool infoActive, bool highlighted) = 0;
  virtual std::unique_ptr<IGraphElement> CreateClone() = 0;
};

}  // namespace Architecture::Statistics::Interfaces
