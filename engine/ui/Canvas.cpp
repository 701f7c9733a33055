/*
 * Computes how many pixels a canvas unit covers and, from that, the canvas size.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Canvas::ScaleFactor(glm::ivec2 screen) const {
  // The lower bound of 1 prevents division by a zero or negative reference size.
  const float wide = std::log2(static_cast<float>(screen.x) / std::max(1.0f, referenceResolution.x));
  const float tall = std::log2(static_cast<float>(screen.y) / std::max(1.0f, referenceResolution.y));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With width ratio 2, height ratio 1 and match 0.5, this gives 2^0.5, about 1.41.
  return std::exp2(wide + (tall - wide) * match);
}

glm::vec2 Canvas::SizeInUnits(glm::ivec2 screen) const { return glm::vec2(screen) / ScaleFactor(screen); }

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("sortOrder", sortOrder);
}

} // namespace Engine
