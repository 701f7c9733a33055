/*
 * Turns a time into a colour by sorting a copy of the keys and blending the two neighbours, so the
 * stored order stays as loaded.
 */
#include "feedbacks/ColorGradient.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Quarn {

void GradientKey::VisitFields(Engine::FieldVisitor& v) {
  v.Field("time", time);
  v.Field("color", color);
}

void ColorGradient::VisitFields(Engine::FieldVisitor& v) { v.Field("keys", keys); }

Engine::Color ColorGradient::Evaluate(float time) const {
  if (keys.empty()) return Engine::Color::White();
  std::vector<GradientKey> sorted = keys;
  // Stability keeps keys of equal time in listed order, which allows a hard step between two
  // colours.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  if (time <= sorted.front().time) return sorted.front().color;
  if (time >= sorted.back().time) return sorted.back().color;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const GradientKey& a = sorted[i - 1];
    const GradientKey& b = sorted[i];
    if (time <= b.time) {
      // With keys at 0.2 and 0.6, time 0.3 blends by 0.1 / 0.4 = 0.25.
      const float span = b.time - a.time;
      return span <= 0 ? b.color : Engine::Color::Lerp(a.color, b.color, (time - a.time) / span);
    }
  }
  return sorted.back().color;
}

} // namespace Quarn
