/*
 * Checks rounding, random draws and tolerance comparisons, partly against fixed values and partly
 * by counting over many draws. The draws come from one generator shared through static functions,
 * so a test that depends on a sequence or on shares seeds it first; that makes its result repeat
 * whatever ran before. Shares does the counting for the integer draws and checks their range on
 * the way.
 */
#include "utilities/QMath.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using Quarn::Utilities::QMath;

namespace {

TEST(QMathRound, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int expected;
  };
  // Only an exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4, but 2.5001 already
  // gives 3. Negative halves mirror this, so -2.5 gives -2.
  for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-0.5f, 0},
                        Case{-1.5f, -2}, Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-3.7f, -4}, Case{7.0f, 7}})
    EXPECT_EQ(QMath::Round(c.value), c.expected) << c.value;
}

// Share of each result of integer Random(min, max) over many seeded draws.
std::vector<double> Shares(int min, int max, int draws) {
  QMath::Seed(20240601);
  // Both bounds can be drawn, hence one slot more than their difference: 0..2 needs three.
  std::vector<double> counts(static_cast<std::size_t>(max - min + 1), 0.0);
  for (int i = 0; i < draws; ++i) {
    const int value = QMath::Random(min, max);
    EXPECT_GE(value, min);
    EXPECT_LE(value, max);
    counts[static_cast<std::size_t>(value - min)] += 1.0;
  }
  for (double& count : counts) count /= draws;
  return counts;
}

TEST(QMathRandom, IntegerEndsAreHalfAsLikelyAsInnerValues) {
  const int draws = 200000;
  const auto three = Shares(0, 2, draws);
  EXPECT_NEAR(three[0], 0.25, 0.01);
  EXPECT_NEAR(three[1], 0.50, 0.01);
  EXPECT_NEAR(three[2], 0.25, 0.01);
  const auto two = Shares(0, 1, draws);
  EXPECT_NEAR(two[0], 0.5, 0.01);
  EXPECT_NEAR(two[1], 0.5, 0.01);
  // 0..4: ends 1/8 each, inner 1/4 each.
  const auto five = Shares(0, 4, draws);
  EXPECT_NEAR(five[0], 0.125, 0.01);
  EXPECT_NEAR(five[2], 0.25, 0.01);
  EXPECT_NEAR(five[4], 0.125, 0.01);
  EXPECT_EQ(QMath::Random(5, 5), 5);
}

TEST(QMathRandom, FloatDrawsStayInsideEitherOrderOfBounds) {
  QMath::Seed(7);
  for (int i = 0; i < 10000; ++i) {
    const float a = QMath::Random(2.0f, -3.0f);
    EXPECT_GE(a, -3.0f);
    EXPECT_LE(a, 2.0f);
    const float b = QMath::RandomByAmplitude(0.5f);
    EXPECT_GE(b, -0.5f);
    EXPECT_LE(b, 0.5f);
  }
  EXPECT_EQ(QMath::Random(1.5f, 1.5f), 1.5f);
}

TEST(QMathRandom, SameSeedSameSequence) {
  auto draw = [] {
    std::array<float, 8> values{};
    for (float& v : values) v = QMath::Random(0.0f, 100.0f);
    return values;
  };
  QMath::Seed(42);
  const auto first = draw();
  // Seeding again restarts the sequence, so all eight values must match exactly.
  QMath::Seed(42);
  EXPECT_EQ(draw(), first);
  QMath::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(QMathRandom, SignIsMinusOneAtExactlyHalf) {
  EXPECT_EQ(QMath::SignOf(0.5f), -1);
  EXPECT_EQ(QMath::SignOf(0.50001f), 1);
  EXPECT_EQ(QMath::SignOf(0.0f), -1);
  QMath::Seed(3);
  int plus = 0;
  // The comparison adds 1 for a plus and 0 for a minus. Over 10000 draws the standard error is
  // 0.005, well inside the 0.03 allowed.
  for (int i = 0; i < 10000; ++i) plus += QMath::RandomSign() == 1;
  EXPECT_NEAR(plus / 10000.0, 0.5, 0.03);
}

TEST(QMathRandom, BoxPointsAndIntegerRanges) {
  QMath::Seed(11);
  for (int i = 0; i < 2000; ++i) {
    // With false the box starts at the origin: each coordinate runs from 0 to its size.
    const glm::vec3 p = QMath::RandomPointInsideBox(1.0f, 2.0f, 3.0f, false);
    EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z >= 0 && p.z <= 3);
    const glm::vec3 flat = QMath::RandomPointInsideBox2D(4.0f);
    EXPECT_EQ(flat.z, 0.0f);
    // Components are cut toward zero first: (-1.9, 2.9) draws from -1..2.
    const int n = QMath::RandomInt({-1.9f, 2.9f});
    EXPECT_TRUE(n >= -1 && n <= 2);
  }
}

TEST(QMathTolerance, StrictlyBelowTheTolerance) {
  EXPECT_TRUE(QMath::Almost(1.0f, 1.005f));
  EXPECT_FALSE(QMath::Almost(1.0f, 1.02f));
  EXPECT_TRUE(QMath::AlmostZero(-0.009f));
  // A difference equal to the tolerance is not close enough: 0.5 against 0.5 fails.
  EXPECT_FALSE(QMath::AlmostZero(0.5f, 0.5f));
  EXPECT_TRUE(QMath::Almost(glm::vec3(1, 0, 0), glm::vec3(1, 0.005f, 0)));
}

} // namespace
