#pragma once
// RoundedImage: a procedural rectangle with four corner radii (canvas units), drawn by the UI shader
// with antialiased edges. Radii larger than half the shorter side are limited to it.
// Button animations set the radii (SetRadius for all four at once).

#include "engine/ui/UiGraphic.h"

#include <glm/vec4.hpp>

namespace Engine {

class RoundedImage : public UiGraphic {
public:
  // Top left, top right, bottom right, bottom left.
  glm::vec4 radii{12, 12, 12, 12};

  void SetRadius(float radius) { radii = glm::vec4(radius); }
  void SetRadii(glm::vec4 corners) { radii = corners; }

  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;
  void VisitFields(FieldVisitor& v) override;
};

} // namespace Engine
