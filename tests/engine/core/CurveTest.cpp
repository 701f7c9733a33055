/*
 * Checks a curve's values at, between and outside its keys, and that keys are kept in time order.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

using Engine::Curve;

TEST(Curve, LinearAndEaseInOutHitEndsAndMiddle) {
  // The slope is 2, so time 1 gives 2; times before 0 or after 2 hold the end values 0 and 4.
  const Curve linear = Curve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(3), 4);

  const Curve smooth = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_LT(smooth.Evaluate(0.1f), 0.1f); // flat start
  EXPECT_GT(smooth.Evaluate(0.9f), 0.9f); // flat end
}

TEST(Curve, KeysAreSortedWhateverOrderTheyCome) {
  Curve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
  curve.AddKey({0.5f, 5, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Keys()[1].time, 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);
  EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
}
