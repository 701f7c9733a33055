#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle.
//
// All in canvas units, y up, (0, 0) = the parent's bottom-left corner and (1, 1) its top-right:
//   the anchors `anchorMin` / `anchorMax` mark a box inside the parent (equal anchors: a point);
//   the object's size is that box's size plus `sizeDelta`;
//   its `pivot` (0..1 inside itself) sits at the pivot's point of the anchor box plus `anchoredPosition`.
// The object's Transform local scale (x, y) scales it and everything below it about the pivot
// (size and punch animations use it); Transform position and rotation do not move UI objects.
// An object under a canvas without a RectTransform fills its parent's rectangle.
//
// The screen rectangle is computed top-down by the scene's UiSystem (Layout), so ScreenRect reads
// the state of the last layout (made after LateUpdate, and before events, rays and drawing, when
// anything it is made from changed since the one before).

#include "engine/scene/Component.h"
#include "engine/ui/UiScreen.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0, 0};

  // Anchors and offsets in one call.
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // The rectangle in the parent's unscaled space (canvas units, relative to the parent's bottom left).
  UiRect LocalRect(const UiRect& parent) const;

  // Last layout's rectangle on screen (pixels, bottom-left origin), and its pivot point there.
  const UiRect& ScreenRect() const { return _screenRect; }
  glm::vec2 ScreenPivot() const { return _screenRect.min + _screenRect.size * pivot; }
  // Screen pixels per unit of this object's own size (the canvas scale times the scales above and of it).
  glm::vec2 ScreenScale() const { return _screenScale; }
  // Moves the pivot to a screen point, as of the last layout (flying icons, drag).
  void SetScreenPivot(glm::vec2 screenPoint);

  void VisitFields(FieldVisitor& v) override;

private:
  friend class UiSystem;
  UiRect _screenRect;
  glm::vec2 _screenScale{1, 1};
  glm::vec2 _parentScale{1, 1}; // screen pixels per unit of anchoredPosition
};

} // namespace Engine
