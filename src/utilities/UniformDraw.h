#pragma once
// UniformDraw: a whole number from `min` up to but not including `maxExclusive`, every value
// equally likely, made from one float draw of the game's seeded generator (QMath), so a run with
// the same seed repeats. An empty range (maxExclusive <= min + 1) gives `min` and still uses its
// draw. QMath's own integer draw includes both ends and makes them half as likely, which the drop
// odds, the damage-number offsets and the ground material must not be. Frame-loop thread only.

#include "utilities/QMath.h"

#include <cmath>

inline int UniformDraw(int min, int maxExclusive) {
  const float unit = Quarn::Utilities::QMath::Random(0.0f, 1.0f);
  if (maxExclusive <= min + 1) return min;
  const int span = maxExclusive - min;
  // The draw includes 1, which would land on maxExclusive itself: it joins the top value.
  const int offset = static_cast<int>(std::floor(static_cast<double>(unit) * span));
  return min + (offset < span ? offset : span - 1);
}
