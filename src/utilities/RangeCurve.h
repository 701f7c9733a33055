#pragma once
// RangeCurve: maps a value through an edited curve over an input range (in either order),
// scaled by `factor`. Below the range the curve is read at 0, above it at 1.

#include "engine/core/Curve.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

#include <algorithm>

namespace Quarn::Utilities {

struct RangeCurve {
  float factor = 0;
  Engine::Curve curve;
  glm::vec2 range{0};

  float Min() const { return std::min(range.x, range.y); }
  float Max() const { return std::max(range.x, range.y); }
  float Compute(float value) const {
    float t = 0;
    if (value < Min())
      t = 0;
    else if (value > Max())
      t = 1;
    else
      t = Max() > Min() ? (value - Min()) / (Max() - Min()) : 0.0f;
    return curve.Evaluate(t) * factor;
  }
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("factor", factor);
    v.Field("curve", curve);
    v.Field("range", range);
  }
};

} // namespace Quarn::Utilities
