#pragma once
// Canvas: the root of a screen-space UI. Objects below it (children, grandchildren...) with UI
// graphics are laid out, hit by the pointer and drawn by the scene's UiSystem.
//
// Units: sizes below a canvas are in canvas units, designed against `referenceResolution`
// (1080 x 1920 portrait). The canvas scales them to the screen by blending the width ratio and the
// height ratio (`matchWidthOrHeight` 0 = follow the width, 1 = follow the height) in log space, so
// that the same layout fits phones of other shapes. Canvases draw by `sortOrder` (higher on top;
// equal orders keep creation order). A Canvas below another Canvas is a plain node of the outer one.

#include "engine/scene/Component.h"
#include "engine/ui/UiScreen.h"

#include <glm/vec2.hpp>

namespace Engine {

class Canvas : public Component {
public:
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  // Screen pixels per canvas unit on a screen of the given size.
  float ScaleFactor(glm::ivec2 screen) const;
  float ScaleFactor() const { return ScaleFactor(UiScreen::Size()); }
  // The canvas' own rectangle in canvas units (origin at its bottom left): the screen divided by the scale.
  glm::vec2 SizeInUnits(glm::ivec2 screen) const;

  void VisitFields(FieldVisitor& v) override;
};

} // namespace Engine
