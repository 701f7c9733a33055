#pragma once
// A keyframe curve: value over time through cubic Hermite segments with per-key tangents.
// Designers write it in data as [[time, value, inTangent, outTangent], ...]; tweens use it
// as a custom ease. Outside its first and last keys it holds the end values.

#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // Smooth step from (t0, v0) to (t1, v1) with flat ends.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  void AddKey(Keyframe key);

private:
  std::vector<Keyframe> _keys; // sorted by time
};

} // namespace Engine
