/*
 * Builds a modal panel as a tree of scene objects: a root canvas holds the backdrop and the card,
 * and the card holds title, line, body and close control. Two helpers add the rectangle and the
 * text component, and build() adjusts what they return. Tapping the close control only calls
 * onClose; the panel itself stays until the owner of the returned root removes it.
 */
#include "platform/services/ServiceOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace platform {

namespace {

UiRect& stretch(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax,
                glm::vec2 sizeDelta = {0, 0}) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = sizeDelta;
  return r;
}

UiText& text(SceneObject& o, const std::string& content, int size, bool bold, TextAnchor align) {
  UiText& t = o.addComponent<UiText>();
  t.text = content;
  t.fontSize = size;
  t.bold = bold;
  t.alignment = align;
  // Text takes no taps: the close label covers its whole button and must leave the tap to it.
  t.raycastTarget = false;
  t.shadowColor = {0, 0, 0, 0.45f};
  return t;
}

}  // namespace

SceneObject& ServiceOverlay::build(Engine& engine, const OverlayLayout& setup,
                                   std::function<void()> onClose) {
  SceneObject& root = engine.createObject(setup.name);
  root.dontDestroyOnLoad();
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = kSortingOrder;

  SceneObject& backdrop = engine.createObject("Backdrop", &root.transform());
  stretch(backdrop, {0, 0}, {1, 1});
  backdrop.addComponent<UiImage>().color = setup.backdrop;  // catches every tap below the card

  SceneObject& card = engine.createObject("Card", &root.transform());
  stretch(card, setup.cardMin, setup.cardMax);
  UiImage& cardImage = card.addComponent<UiImage>();
  cardImage.color = setup.card;
  cardImage.cornerRadius = 36;

  SceneObject& title = engine.createObject("Title", &card.transform());
  // Both vertical anchors sit on the card's top edge, so the height comes from sizeDelta alone;
  // the pivot at the top makes those 170 units hang down into the card.
  stretch(title, {0.05f, 1.0f}, {0.95f, 1.0f}, {0, 170}).pivot = {0.5f, 1.0f};
  text(title, setup.title, setup.titleSize, true, TextAnchor::MiddleCenter).color = {1, 1, 1, 1};

  SceneObject& line = engine.createObject("Line", &card.transform());
  UiRect& lineRect = stretch(line, {0.3f, 1.0f}, {0.7f, 1.0f}, {0, 8});
  lineRect.anchoredPosition = {0, -175};
  UiImage& lineImage = line.addComponent<UiImage>();
  lineImage.color = setup.accent;
  lineImage.cornerRadius = 4;
  lineImage.raycastTarget = false;

  SceneObject& body = engine.createObject("Body", &card.transform());
  // The body is 250 units shorter than the card and moved down by 85, so most of the free space
  // lies at the top, where the title and the line are.
  stretch(body, {0.08f, 0.0f}, {0.92f, 1.0f}, {0, -250}).anchoredPosition = {0, -85};
  text(body, setup.body, setup.bodySize, false, TextAnchor::MiddleCenter).color = {0.9f, 0.94f, 1,
                                                                                   1};

  SceneObject& close = engine.createObject("Close", &card.transform());
  UiRect& closeRect = stretch(close, {1, 1}, {1, 1}, {130, 130});
  // With the pivot in the top right corner, the offset below is measured from corner to corner.
  closeRect.pivot = {1, 1};
  closeRect.anchoredPosition = {-18, -30};
  UiImage& closeImage = close.addComponent<UiImage>();
  closeImage.color = {1, 1, 1, 0.14f};
  // Half of the 130 unit side, which rounds the square into a circle.
  closeImage.cornerRadius = 65;
  Button& button = close.addComponent<Button>();
  button.addClickListener(std::move(onClose));
  SceneObject& label = engine.createObject("Label", &close.transform());
  stretch(label, {0, 0}, {1, 1});
  text(label, setup.closeLabel, 72, true, TextAnchor::MiddleCenter).color = {1, 1, 1, 1};
  return root;
}

}  // namespace platform
