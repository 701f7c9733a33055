#pragma once
// UiGraphic: base of everything the UI draws (images, rounded images, raw images, text).
//
// A graphic draws into its object's rectangle (RectTransform, or the parent's rectangle) when it is
// enabled and its object is active below a Canvas. Draw order is hierarchy order: a parent before
// its children, earlier siblings before later ones, so later ones are on top; several graphics on
// one object draw in the order they were added. `raycastTarget` graphics take the pointer's ray
// (front to back, the topmost hit wins); alpha does not matter to the ray, so an invisible graphic
// still catches the pointer. The colour's alpha is multiplied by every CanvasGroup above.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

class UiPainter;

class UiGraphic : public Component {
public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Adds this graphic's triangles. `rect` is its screen rectangle, `pixelScale` the screen pixels
  // per canvas unit there, `alpha` the product of the CanvasGroups above.
  virtual void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) = 0;

  void VisitFields(FieldVisitor& v) override;

protected:
  glm::vec4 Tinted(float alpha) const { return {color.r, color.g, color.b, color.a * alpha}; }
};

} // namespace Engine
