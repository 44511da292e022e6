#pragma once
// The UI's engine module: lays out every canvas, sends pointer events to UI objects for every
// finger (after the physics steps, with the frame's touches from Input), and draws the canvases
// over the 3D scene through the Renderer's 2D painter when there is a window (add this module
// after the Renderer, so the UI draws over the scene).
//
// Hit rules: the topmost graphic that catches taps under a finger (later siblings and higher
// canvases are on top; masks clip) is hit; graphics that do not catch taps let the finger
// through. The hit object's nearest object (itself or an ancestor) with an enabled
// PointerHandler receives the down; the same object receives the up wherever the finger is
// lifted, and a click if it is lifted over that same object. Enter and exit follow the finger
// while it is down (and the mouse while it hovers on desktop).
//
// Right after input is sampled (beginFrame) the UI catches every finger that lands on a graphic
// that catches taps (Input::catchTouch): such a finger is the UI's until it is lifted, and the 3D
// tap path, shooters and tap relays read only Input::freeTouches(), so a tap on a UI control
// never also shoots into the scene. (Add this module after Input.)

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/render/Painter2D.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiPlacement.h"

namespace platform {

class Canvas;
class Engine;
class Graphic;
class SceneObject;
class Texture;
class UiImage;
class UiText;

class UiSystem : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  // Canvases register themselves while enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // ---- hit tests (screen pixels from the bottom-left); the layout is brought up to date first
  // Graphics that catch taps under the point, topmost first.
  std::vector<Graphic*> raycast(glm::vec2 pixel);
  // The object of the topmost catching graphic under the point, or nullptr.
  SceneObject* hitObject(glm::vec2 pixel);
  bool overCatchingGraphic(glm::vec2 pixel) { return hitObject(pixel) != nullptr; }
  // The finger is down this frame over a graphic that catches taps.
  bool pointerOverCatchingGraphic(int fingerId);

  TextMeasure& textMeasure() { return textMeasure_; }

  // ---- drawing
  // Draws every canvas with the painter (between its begin and end). draw() does this with the
  // Renderer's painter when there is a window; sprites come from the Renderer's textures.
  void paint(Painter2D& painter);
  // The quad an image draws as, for its placement (texture may be null).
  static Quad2D imageQuad(const UiImage& image, const UiPlacement& placement,
                          const Texture* texture);

  // ---- EngineModule
  void beginFrame() override;
  void afterPhysics() override;
  void draw() override;

 private:
  struct Node {
    enum class Kind { Object, PushMask, PopMask };
    Kind kind = Kind::Object;
    Ref<SceneObject> object;
    UiPlacement placement;
    std::optional<PixelRect> clip;  // Object: the masks above it; PushMask: the mask itself
  };
  struct Finger {
    Ref<SceneObject> press;  // the receiver of the down
    Ref<SceneObject> hover;  // the receiver under the finger
    glm::vec2 pressPosition{0.0f};
  };

  void layout();
  void layoutIfStale();
  // Calls visit(Graphic&) for the graphics that catch taps under the point, topmost first, until
  // it returns false.
  template <class Visit>
  void forEachCatchingGraphic(glm::vec2 pixel, Visit&& visit);
  void visit(SceneObject& object, const UiPlacement& placement, std::optional<PixelRect> clip);
  SceneObject* receiverFor(SceneObject* hit) const;
  void send(SceneObject* receiver, PointerEventType type, const PointerEvent& event);
  void moveHover(Finger& finger, SceneObject* receiver, PointerEvent event);
  void dispatchPointers();
  void paintText(Painter2D& painter, const UiText& text, const UiPlacement& placement);
  // Loads the pictures and renders the glyphs of every image and text under the canvases,
  // hidden panels included (a result screen), so the frame that first shows them does not.
  void prepare(Painter2D& painter);

  Engine& engine_;
  TextMeasure textMeasure_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Node> nodes_;
  long layoutFrame_ = -1;
  std::map<int, Finger> fingers_;
  std::vector<Canvas*> roots_;      // scratch of layout()
  std::vector<int> seenFingers_;    // scratch of dispatchPointers()
  std::size_t preparedScenes_ = 0;  // scene loads seen (the engine's scene history)
};

}  // namespace platform
