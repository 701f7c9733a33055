#pragma once
// A colour gradient: colour keys over 0..1, evaluated by linear interpolation between the keys
// around a time, holding the end keys' colours outside them. No keys evaluates to white.
// Data form: { "keys": [ { "time": 0, "color": [1, 0, 0, 1] }, { "time": 1, "color": "#00FF00" } ] }

#include "engine/core/Color.h"

#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Quarn {

struct GradientKey {
  float time = 0;
  Engine::Color color;
  void VisitFields(Engine::FieldVisitor& v);
};

struct ColorGradient {
  std::vector<GradientKey> keys; // in any order; evaluated sorted by time

  Engine::Color Evaluate(float time) const;
  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn
