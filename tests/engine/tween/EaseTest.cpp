#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Engine::Ease;
using Engine::EaseValue;

namespace {
constexpr int kEaseCount = static_cast<int>(Ease::Custom) + 1;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Engine::EaseName(ease)));
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f);
    // Tuned variants too: more flashes, fading flashes, a larger elastic amplitude.
    EXPECT_NEAR(EaseValue(ease, 0, 3, -0.5f), 0, 1e-5f);
    EXPECT_NEAR(EaseValue(ease, 1, 3, 0.5f), 1, 1e-5f);
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(ease, t))) << t;
  }
}

TEST(Ease, MidValuesPerFamily) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << Engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, OvershootingEasesLeaveTheRange) {
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
  float highest = 0, lowest = 1;
  for (float t = 0; t <= 1; t += 0.01f) {
    highest = std::max(highest, EaseValue(Ease::OutElastic, t));
    lowest = std::min(lowest, EaseValue(Ease::InElastic, t));
  }
  EXPECT_GT(highest, 1.05f); // the spring swings past the end
  EXPECT_LT(lowest, -0.05f);
  // A larger back overshoot dips further.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f, 4), EaseValue(Ease::InBack, 0.2f));
}

TEST(Ease, FlashFlashesTowardTheEndAndSettlesThere) {
  // Two flashes: peaks near the end value at t = 0.25 and 0.75, back to progress t at 0.5.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f, 2), 1, 1e-4f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2), 0.5f, 1e-4f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.75f, 2), 1, 1e-4f);
  // Fading flashes are weaker late on; growing ones weaker early.
  EXPECT_LT(EaseValue(Ease::Flash, 0.75f, 2, -1), EaseValue(Ease::Flash, 0.75f, 2, 0));
  EXPECT_LT(EaseValue(Ease::Flash, 0.25f, 2, 1), EaseValue(Ease::Flash, 0.25f, 2, 0));
  // In/out variants follow in/out quad time.
  EXPECT_NEAR(EaseValue(Ease::InFlash, 0.5f, 1), EaseValue(Ease::Flash, 0.25f, 1), 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::OutFlash, 0.5f, 1), EaseValue(Ease::Flash, 0.75f, 1), 1e-5f);
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(Engine::EaseFromName(Engine::EaseName(ease)), ease);
  }
  EXPECT_EQ(Engine::EaseFromName("InOutSine"), Ease::InOutSine);
  EXPECT_FALSE(Engine::EaseFromName("inoutsine").has_value());
}
