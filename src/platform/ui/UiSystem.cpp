/*
 * Flattens the canvases into a list of nodes in draw order and reads it two ways: backwards to
 * find what a finger hits, forwards to paint. Hit tests rebuild the list only when the frame count
 * has changed; afterPhysics() and paint() rebuild it regardless. Within a frame, beginFrame()
 * claims the fingers that land on the UI, afterPhysics() turns touches into pointer events and
 * draw() paints. Press and hover state is kept per finger in fingers_ from one frame to the next.
 * Nodes and fingers hold objects through Ref, which is checked for null before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/SmallStableSort.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace platform {

namespace {

// The first component of exactly type T (a final class): the layout asks every object for its
// mask and rectangle every frame, and a type compare is cheaper than a cast.
template <class T>
T* exactComponent(const SceneObject& object) {
  // The typeid compare would miss a derived class, so only final types are accepted.
  static_assert(std::is_final_v<T>);
  for (const auto& c : object.components()) {
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  }
  return nullptr;
}

bool hasCanvasAbove(const SceneObject& object) {
  // Starts at the parent, so an object's own canvas does not count. layout() uses this to leave
  // nested canvases to the visit of their root; otherwise they would be laid out twice.
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) return true;
  }
  return false;
}

TextAlign horizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return TextAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    // Covers the left anchors and any value not listed. LowerCenter, for example, gives Center
    // here and Bottom in verticalOf().
    default:
      return TextAlign::Left;
  }
}

TextVerticalAlign verticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return TextVerticalAlign::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return TextVerticalAlign::Bottom;
    default:
      return TextVerticalAlign::Top;
  }
}

}  // namespace

// The error callback holds a reference to the engine, so the engine must outlive this module.
UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      textMeasure_(engine.options().contentRoot.string(),
                   [&engine](const std::string& line) { engine.log().error(line); }) {
  // Canvases enabled before the module existed.
  for (Canvas* c : engine.findObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled()) addCanvas(*c);
  }
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
  // A canvas listed twice would be visited, painted and hit twice, so adding it again does
  // nothing.
  for (const Ref<Canvas>& c : canvases_) {
    if (c.get() == &canvas) return;
  }
  canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // The same pass drops entries whose canvas no longer exists.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                  canvases_.end());
}

// ---- layout

void UiSystem::layout() {
  layoutFrame_ = engine_.time().frameCount();
  nodes_.clear();
  canvases_.erase(
      std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
      canvases_.end());
  // Borrows the member's storage, so the list keeps its capacity from frame to frame.
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (const Ref<Canvas>& c : canvases_) {
    Canvas* canvas = c.get();
    if (canvas && canvas->isActiveAndEnabled() && !hasCanvasAbove(canvas->object()))
      roots.push_back(canvas);
  }
  // Ascending order puts a higher sortingOrder later in nodes_: it is painted over the others and
  // hit before them.
  smallStableSort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* canvas : roots) visit(canvas->object(), canvas->rootPlacement(), std::nullopt);
}

void UiSystem::layoutIfStale() {
  // Within one frame a hit test uses the last layout, so an object moved since then is still found
  // at its old place.
  if (layoutFrame_ != engine_.time().frameCount()) layout();
}

// Appends the object before its children, so children paint over it and are hit first. The
// placement comes ready-made from the caller, which spares the climb that UiRect::placementOf()
// makes for each query.
void UiSystem::visit(SceneObject& object, const UiPlacement& placement,
                     std::optional<PixelRect> clip) {
  Node node;
  node.object = Ref<SceneObject>(object);
  node.placement = placement;
  // This is the clip from the masks above; the object's own mask narrows only what its children
  // receive.
  node.clip = clip;
  nodes_.push_back(node);

  const Mask* mask = exactComponent<Mask>(object);
  const bool masking = mask && mask->isActiveAndEnabled();
  std::optional<PixelRect> inner = clip;
  if (masking) {
    // The bounds are axis-aligned, so a rotated mask clips to the box around it. The children's
    // hit clip combines all masks so far, while the PushMask node carries just this one.
    const PixelRect r = placement.screenBounds();
    inner = clip ? clip->intersect(r) : r;
    Node push;
    push.kind = Node::Kind::PushMask;
    push.clip = r;
    nodes_.push_back(push);
  }
  for (const auto& child : object.children()) {
    // Skipping the child leaves its whole subtree without nodes, so it is neither painted nor hit.
    if (!child->activeInHierarchy()) continue;
    const UiRect* rect = exactComponent<UiRect>(*child);
    // A child without a UiRect passes its parent's placement on unchanged.
    visit(*child, rect ? rect->placeIn(placement) : placement, inner);
  }
  // Uses the value read before the children were visited, so each push gets its pop.
  if (masking) {
    Node pop;
    pop.kind = Node::Kind::PopMask;
    nodes_.push_back(pop);
  }
}

// ---- hit tests

template <class Visit>
void UiSystem::forEachCatchingGraphic(glm::vec2 pixel, Visit&& visit) {
  // After this point the visitor must not cause a new layout, because that would clear nodes_
  // while it is being walked.
  layoutIfStale();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (it->kind != Node::Kind::Object) continue;
    SceneObject* object = it->object.get();
    if (!object) continue;
    if (it->clip && !it->clip->contains(pixel)) continue;
    if (!it->placement.containsScreenPoint(pixel)) continue;
    const auto& components = object->components();
    // paint() draws an object's components in list order, so the last one is on top and has to be
    // tried first.
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
      auto* g = dynamic_cast<Graphic*>(c->get());
      // A false from the visitor ends the whole walk, not just this object.
      if (g && g->catchesTaps() && !visit(*g)) return;
    }
  }
}

std::vector<Graphic*> UiSystem::raycast(glm::vec2 pixel) {
  std::vector<Graphic*> hits;
  forEachCatchingGraphic(pixel, [&](Graphic& g) {
    hits.push_back(&g);
    return true;
  });
  return hits;
}

SceneObject* UiSystem::hitObject(glm::vec2 pixel) {
  SceneObject* hit = nullptr;
  forEachCatchingGraphic(pixel, [&](Graphic& g) {
    hit = &g.object();
    // Stops at the first graphic, which is the topmost one; raycast() returns true to collect them
    // all.
    return false;
  });
  return hit;
}

bool UiSystem::pointerOverCatchingGraphic(int fingerId) {
  const Input* input = engine_.module<Input>();
  const Touch* touch = input ? input->touch(fingerId) : nullptr;
  // No Input module or no touch with this id gives false.
  return touch && overCatchingGraphic(touch->position);
}

// ---- pointer events

SceneObject* UiSystem::receiverFor(SceneObject* hit) const {
  // A tap on a label inside a button climbs to the button if the label has no enabled handler. A
  // null hit gives a null receiver.
  for (SceneObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

void UiSystem::send(SceneObject* receiver, PointerEventType type, const PointerEvent& event) {
  if (!receiver) return;
  PointerEvent e = event;
  e.type = type;
  // The list is taken before any handler runs, so a component added by a handler does not get this
  // event.
  std::vector<Component*> components;
  for (const auto& c : receiver->components()) components.push_back(c.get());
  for (Component* c : components) {
    auto* handler = dynamic_cast<PointerHandler*>(c);
    // Checked just before each call, so a handler that disables a later one keeps the event from
    // it.
    if (!handler || !c->isActiveAndEnabled()) continue;
    switch (type) {
      case PointerEventType::PointerDown:
        handler->onPointerDown(e);
        break;
      case PointerEventType::PointerUp:
        handler->onPointerUp(e);
        break;
      case PointerEventType::PointerClick:
        handler->onPointerClick(e);
        break;
      case PointerEventType::PointerEnter:
        handler->onPointerEnter(e);
        break;
      case PointerEventType::PointerExit:
        handler->onPointerExit(e);
        break;
    }
  }
}

void UiSystem::moveHover(Finger& finger, SceneObject* receiver, PointerEvent event) {
  SceneObject* old = finger.hover.get();
  if (old == receiver) return;
  // The new hover is stored before handlers run, and the exit goes out before the enter. send()
  // ignores null, which covers coming from nothing or leaving to nothing.
  finger.hover = Ref<SceneObject>(receiver);
  send(old, PointerEventType::PointerExit, event);
  send(receiver, PointerEventType::PointerEnter, event);
}

void UiSystem::dispatchPointers() {
  const Input* input = engine_.module<Input>();
  if (!input) return;
  // On desktop the mouse is touch 0 and keeps hovering after its button is released.
  const bool mouseHovers = input->mousePresent() && !input->touchScreen();
  std::vector<int>& seen = seenFingers_;
  // Collects this frame's ids, so that the loop after the touches can tell which entries of
  // fingers_ have lost their finger.
  seen.clear();
  for (const Touch& t : input->touches()) {
    seen.push_back(t.fingerId);
    SceneObject* hit = hitObject(t.position);
    SceneObject* receiver = receiverFor(hit);
    // Creates the state on first sight of an id. The reference survives insertions into the map
    // but not the erase in the Ended case, so nothing may use it after that.
    Finger& finger = fingers_[t.fingerId];
    PointerEvent e;
    e.pointerId = t.fingerId;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.hit = hit;
    switch (t.phase) {
      case TouchPhase::Began:
        // Clears a press left under a reused id; without this, a finger the UI did not catch could
        // later send an up or a click.
        finger.press.reset();
        finger.pressPosition = t.position;
        e.pressPosition = t.position;
        moveHover(finger, receiver, e);
        // Only a finger the UI caught when it landed presses a control: one left to the 3D scene
        // (a control that appeared under it since) must not act twice.
        if (t.caughtByUi) {
          finger.press = Ref<SceneObject>(receiver);
          send(receiver, PointerEventType::PointerDown, e);
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        e.pressPosition = finger.pressPosition;
        // Only the hover follows the finger. The press stays, so dragging off a control and back
        // still clicks it.
        moveHover(finger, receiver, e);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        e.pressPosition = finger.pressPosition;
        SceneObject* pressed = finger.press.get();
        finger.press.reset();
        send(pressed, PointerEventType::PointerUp, e);
        // Pressed on A and lifted over B, A gets an up but no click; lifted over A, it gets the up
        // and then the click. A canceled touch gets only the up.
        if (t.phase == TouchPhase::Ended && pressed && receiver == pressed)
          send(pressed, PointerEventType::PointerClick, e);
        // A lifted finger leaves what it hovered and is forgotten, but a hovering mouse keeps its
        // entry and its hover.
        if (!(mouseHovers && t.fingerId == 0)) {
          moveHover(finger, nullptr, e);
          fingers_.erase(t.fingerId);
        }
        break;
      }
    }
  }
  // Fingers that went away without an end (and a mouse that left the window).
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (std::find(seen.begin(), seen.end(), it->first) != seen.end() ||
        (mouseHovers && it->first == 0)) {
      ++it;
      continue;
    }
    PointerEvent e;
    e.pointerId = it->first;
    e.position = input->pointerPosition();
    e.pressPosition = it->second.pressPosition;
    // The pressed object still gets its up, so it is not left held down, but no click. There is no
    // touch to read, so the position comes from pointerPosition().
    send(it->second.press.get(), PointerEventType::PointerUp, e);
    moveHover(it->second, nullptr, e);
    it = fingers_.erase(it);
  }
  // With the button up there is no touch 0, so the loop above did not move the mouse's hover and
  // it is done here.
  if (mouseHovers && !input->touch(0)) {
    PointerEvent e;
    e.pointerId = 0;
    e.position = input->pointerPosition();
    e.hit = hitObject(e.position);
    moveHover(fingers_[0], receiverFor(e.hit), e);
  }
}

void UiSystem::beginFrame() {
  Input* input = engine_.module<Input>();
  if (!input) return;
  // Copied: catching a finger rebuilds the input's lists.
  const std::vector<Touch> landed = input->newTouches();
  for (const Touch& t : landed) {
    // Must happen before dispatchPointers(), which sends a down only for touches marked
    // caughtByUi.
    if (overCatchingGraphic(t.position)) input->catchTouch(t.fingerId);
  }
}

void UiSystem::afterPhysics() {
  // Laid out again even if beginFrame() did so this frame, because objects may have moved,
  // appeared or gone since.
  layout();
  dispatchPointers();
}

// ---- drawing

void UiSystem::draw() {
  Renderer* renderer = engine_.module<Renderer>();
  Painter2D* painter = renderer ? renderer->painter() : nullptr;
  if (!painter) return;  // headless: nothing is drawn
  painter->begin(engine_.screenSize());
  // The history size serves as a change marker: prepare() runs on the first draw after it differs,
  // inside begin and end because it uses the painter.
  if (engine_.sceneHistory().size() != preparedScenes_) {
    preparedScenes_ = engine_.sceneHistory().size();
    prepare(*painter);
  }
  paint(*painter);
  painter->end();
}

void UiSystem::prepare(Painter2D& painter) {
  Renderer* renderer = engine_.module<Renderer>();
  // Solid quads and text, then every kind of picture, drawn once invisibly (see warmUp); only
  // what the canvases hold, so a scene without a UI compiles nothing for one.
  bool drawsSomething = false;
  std::vector<const Texture*> pictures;
  for (const Ref<Canvas>& c : canvases_) {
    const Canvas* canvas = c.get();
    if (!canvas) continue;
    const float scale = canvas->scaleFactor();
    for (const UiImage* image : canvas->object().getComponentsInChildren<UiImage>(true)) {
      if (!drawsSomething) {
        drawsSomething = true;
        painter.warmUp(nullptr);
        painter.warmUp(&painter.glyphs().texture());
      }
      const Texture* picture =
          renderer && !image->sprite.empty() ? renderer->texture(image->sprite) : nullptr;
      // Several images can share a picture; each one is warmed up once.
      if (picture && std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
        pictures.push_back(picture);
        painter.warmUp(picture);
      }
    }
    for (const UiText* text : canvas->object().getComponentsInChildren<UiText>(true)) {
      if (!drawsSomething) {
        drawsSomething = true;
        painter.warmUp(nullptr);
        painter.warmUp(&painter.glyphs().texture());
      }
      // A fontSize of 20 at canvas scale 1.5 gives 30 pixels. paintText() also counts Transform
      // scales, so a text scaled by its Transform can need another size.
      const int pixels = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
      if (pixels <= 0) continue;
      const std::shared_ptr<Font> font = textMeasure_.font(pixels, text->bold);
      if (!font) continue;
      // Its text now and the digits that counters and clocks change it to.
      for (char32_t ch : decodeUtf8(text->text + "0123456789:.")) painter.glyphs().entry(*font, ch);
    }
  }
}

Quad2D UiSystem::imageQuad(const UiImage& image, const UiPlacement& placement,
                           const Texture* texture) {
  Quad2D q;
  const glm::mat3 m = placement.toScreen();
  const glm::vec2 scale = placement.screenScale();
  const glm::vec2 size = placement.size();
  // The third column is where the own-space origin, the pivot, lands on screen.
  q.position = glm::vec2(m[2]);
  q.size = size * scale;
  // Undoes placeIn(), where min is -pivot * size: a min of -50 on a width of 200 gives 0.25. An
  // empty rectangle takes the centre, which avoids dividing by zero.
  q.pivot = size.x > 0.0f && size.y > 0.0f ? -placement.min / size : glm::vec2(0.5f);
  q.rotation = placement.screenRotation();
  q.color = image.drawColor().vec();
  q.texture = texture;
  // With scales 2 and 1, a radius of 8 stays 8, so the corner fits the shorter scale.
  q.cornerRadius = image.cornerRadius * std::min(scale.x, scale.y);
  q.grayscale = image.grayscale;
  if (image.type == ImageType::Filled) {
    q.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
      case ImageFillMethod::Horizontal:
        q.fill = FillMethod::Horizontal;
        q.fillReversed = image.fillOrigin == ImageFillOrigin::Right;
        break;
      case ImageFillMethod::Vertical:
        q.fill = FillMethod::Vertical;
        q.fillReversed = image.fillOrigin == ImageFillOrigin::Top;
        break;
      case ImageFillMethod::Radial360:
        // The painter sweeps from the top; that is the only radial origin drawn.
        q.fill = FillMethod::Radial360;
        q.fillReversed = !image.fillClockwise;
        break;
    }
  }
  return q;
}

void UiSystem::paintText(Painter2D& painter, const UiText& text, const UiPlacement& placement) {
  if (text.text.empty() || text.fontSize <= 0) return;
  // The vertical scale alone sets the font size; a stretch in x only widens the box the text is
  // laid out in.
  const float scale = placement.screenScale().y;
  const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  // Strongly shrunk text can round to nothing: size 10 at scale 0.04 is 0.4, which becomes 0.
  if (pixels <= 0) return;
  const std::shared_ptr<Font> font = textMeasure_.font(pixels, text.bold);
  if (!font) return;
  TextStyle style;
  style.color = text.drawColor().vec();
  style.align = horizontalOf(text.alignment);
  style.verticalAlign = verticalOf(text.alignment);
  style.wrap = text.wrap;
  style.shadowColor = text.shadowColor.vec();
  // The shadow fades with its text: alpha 0.5 on text at 0.5 gives 0.25.
  style.shadowColor.w *= style.color.w;
  // At least one pixel, so small text keeps a visible shadow: 10 pixels would give 0.6 and becomes
  // 1, while 50 gives 3. The negative y moves it down, as y counts from the bottom.
  const float offset = std::max(1.0f, static_cast<float>(pixels) * 0.06f);
  style.shadowOffset = {offset, -offset};
  painter.drawText(*font, text.text, placement.screenBounds(), style);
}

void UiSystem::paint(Painter2D& painter) {
  // Picks up changes made since afterPhysics(), such as those from pointer handlers.
  layout();
  Renderer* renderer = engine_.module<Renderer>();
  for (const Node& node : nodes_) {
    if (node.kind == Node::Kind::PushMask) {
      // visit() sets the clip on each PushMask node, so it has a value here.
      painter.pushMask(*node.clip);
      continue;
    }
    if (node.kind == Node::Kind::PopMask) {
      painter.popMask();
      continue;
    }
    const SceneObject* object = node.object.get();
    if (!object) continue;
    const Mask* mask = exactComponent<Mask>(*object);
    // Hides only the mask object's own graphics; its push and pop nodes still clip the children.
    if (mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic) continue;
    for (const auto& c : object->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const UiImage*>(c.get())) {
        const Texture* picture =
            renderer && !image->sprite.empty() ? renderer->texture(image->sprite) : nullptr;
        // An image without a picture is still drawn, with a null texture.
        painter.drawQuad(imageQuad(*image, node.placement, picture));
      } else if (const auto* text = dynamic_cast<const UiText*>(c.get())) {
        paintText(painter, *text, node.placement);
      }
    }
  }
}

}  // namespace platform
