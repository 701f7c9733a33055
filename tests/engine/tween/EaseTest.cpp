/*
 * Pins the numbers EaseValue returns, from the end points shared by all eases, through mid values
 * and a table of the published equations, to the shapes of the overshooting and flashing eases.
 * Loops walk the enum by casting integers, so they rely on its values running from 0 without gaps.
 * The names are checked last, by converting each ease to text and back.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

using Engine::Ease;
using Engine::EaseValue;

namespace {
// Custom has to stay the last enumerator: one added after it would be missed by the loops that run
// up to this count.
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
    // Adding 0.05f repeatedly gathers rounding error, so the last step may miss 1 slightly. That
    // is why the end points have their own checks above and this loop asks just for finite values.
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(ease, t))) << t;
  }
}

TEST(Ease, MidValuesPerFamily) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out rows show how two halves are joined: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
  // InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. Out forms mirror in forms, so InBounce at 0.5
  // is 1 - 0.765625 = 0.234375.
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

// Every ease against the published easing equations (start 0, change 1, duration 1), worked out
// separately in double precision at five times. Elastic rows cover the default amplitude, an
// amplitude of 1, a larger one with its own period and one below 1 (which counts as 1); back rows
// the default overshoot and a larger one. The flash family has no published form: see below.
TEST(Ease, MatchesThePublishedEquationsAtFiveTimes) {
  constexpr float kS = Engine::kDefaultOvershoot;
  // Three times lie below one half and two above, so both branches of the in-out eases are
  // reached. InOutQuad at 0.62, for example, takes the upper one: 1 - 2 * 0.38^2 = 0.7112.
  constexpr float kTimes[] = {0.12f, 0.3f, 0.45f, 0.62f, 0.85f};
  struct Case {
    Ease ease;
    // One argument with two meanings: the overshoot for back eases, the amplitude for elastic
    // ones. The default elastic rows therefore pass kS as their amplitude.
    float overshootOrAmplitude;
    // Zero selects the built-in period, which the expected values show to be 0.3 for in and out
    // and 0.45 for in-out. OutElastic with amplitude 1 at t = 0.3 is 1 + 2^-3 * sin(2 pi * (0.3 -
    // 0.075) / 0.3) = 1 - 0.125 = 0.875.
    float period;
    std::array<double, 5> expected;
  };
  const Case cases[] = {
      {Ease::Linear, kS, 0, {0.12, 0.3, 0.45, 0.62, 0.85}},
      {Ease::InSine, kS, 0, {0.0177127, 0.1089935, 0.239594, 0.4379166, 0.7665546}},
      {Ease::OutSine, kS, 0, {0.1873813, 0.4539905, 0.649448, 0.8270806, 0.9723699}},
      {Ease::InOutSine, kS, 0, {0.0351118, 0.2061074, 0.4217828, 0.6840623, 0.9455033}},
      {Ease::InQuad, kS, 0, {0.0144, 0.09, 0.2025, 0.3844, 0.7225}},
      {Ease::OutQuad, kS, 0, {0.2256, 0.51, 0.6975, 0.8556, 0.9775}},
      {Ease::InOutQuad, kS, 0, {0.0288, 0.18, 0.405, 0.7112, 0.955}},
      {Ease::InCubic, kS, 0, {0.001728, 0.027, 0.091125, 0.238328, 0.614125}},
      {Ease::OutCubic, kS, 0, {0.318528, 0.657, 0.833625, 0.945128, 0.996625}},
      {Ease::InOutCubic, kS, 0, {0.006912, 0.108, 0.3645, 0.780512, 0.9865}},
      {Ease::InQuart, kS, 0, {0.0002074, 0.0081, 0.0410063, 0.1477634, 0.5220062}},
      {Ease::OutQuart, kS, 0, {0.4003046, 0.7599, 0.9084937, 0.9791486, 0.9994937}},
      {Ease::InOutQuart, kS, 0, {0.0016589, 0.0648, 0.32805, 0.8331891, 0.99595}},
      {Ease::InQuint, kS, 0, {0.0000249, 0.00243, 0.0184528, 0.0916133, 0.4437053}},
      {Ease::OutQuint, kS, 0, {0.4722681, 0.83193, 0.9496716, 0.9920765, 0.9999241}},
      {Ease::InOutQuint, kS, 0, {0.0003981, 0.03888, 0.295245, 0.8732237, 0.998785}},
      {Ease::InExpo, kS, 0, {0.0022436, 0.0078125, 0.0220971, 0.0717936, 0.3535534}},
      {Ease::OutExpo, kS, 0, {0.5647247, 0.875, 0.9558058, 0.9863976, 0.9972379}},
      {Ease::InOutExpo, kS, 0, {0.0025772, 0.03125, 0.25, 0.9052677, 0.9960938}},
      {Ease::InCirc, kS, 0, {0.0072261, 0.0460608, 0.1069714, 0.2153982, 0.4732173}},
      {Ease::OutCirc, kS, 0, {0.4749737, 0.7141428, 0.8351647, 0.9249865, 0.988686}},
      {Ease::InOutCirc, kS, 0, {0.0146136, 0.1, 0.2820551, 0.8249615, 0.9769696}},
      {Ease::InElastic, kS, 0, {0.0007933, 0.0054084, -0.0152974, 0.0907942, -0.3535534}},
      {Ease::OutElastic, kS, 0, {1.7043782, 0.875, 1.0441942, 0.9951905, 0.9953257}},
      {Ease::InOutElastic, kS, 0, {-0.0042551, -0.0037156, 0.3823647, 1.0655462, 1.0018313}},
      {Ease::InElastic, 1, 0, {0.0020496, -0.0039062, 0.0110485, -0.0075045, -0.3535534}},
      {Ease::OutElastic, 1, 0, {1.3521451, 0.875, 1.0441942, 0.9875736, 0.9986189}},
      {Ease::InOutElastic, 1, 0, {-0.0009654, 0.0239389, 0.043412, 1.0926622, 1.0036707}},
      {Ease::InElastic, 2.5f, 0.37f, {0.0019373, -0.0051672, -0.0177237, 0.0985616, 0.160709}},
      {Ease::OutElastic, 2.5f, 0.37f, {2.0865141, 0.6876353, 1.089678, 0.9782941, 1.0068603}},
      {Ease::InOutElastic, 2.5f, 0.37f, {0.0043971, 0.062202, 0.5364279, 0.8818162, 0.991338}},
      {Ease::InElastic, 0.5f, 0.23f, {0.0010322, 0.0075228, -0.017141, -0.041402, -0.2038873}},
      {Ease::OutElastic, 0.5f, 0.23f, {1.4312211, 1.04186, 0.9574447, 1.0045552, 1.000925}},
      {Ease::InOutElastic, 0.5f, 0.23f, {-0.000863, -0.0021326, -0.2293028, 0.9087806, 0.9962386}},
      {Ease::InBack, kS, 0, {-0.0198344, -0.0801995, -0.0983885, -0.0102252, 0.4297163}},
      {Ease::OutBack, kS, 0, {0.4766524, 0.9071323, 1.0652526, 1.0974671, 1.0291677}},
      {Ease::InOutBack, kS, 0, {-0.0498854, -0.0788335, 0.2594062, 0.9603704, 1.0682396}},
      {Ease::InBack, 3, 0, {-0.036288, -0.162, -0.243, -0.199888, 0.289}},
      {Ease::OutBack, 3, 0, {0.597312, 1.098, 1.242, 1.213712, 1.054}},
      {Ease::InOutBack, 3, 0, {-0.0932256, -0.2214, 0.1792125, 1.0976144, 1.1306125}},
      {Ease::InBounce, kS, 0, {0.0336, 0.069375, 0.2498438, 0.042975, 0.8298437}},
      {Ease::OutBounce, kS, 0, {0.1089, 0.680625, 0.8189062, 0.792025, 0.9451562}},
      {Ease::InOutBounce, kS, 0, {0.01845, 0.045, 0.4621875, 0.7178, 0.9653125}},
  };
  // Collects the eases that have a row, so the loop at the end can report one that was forgotten.
  std::set<Ease> covered;
  for (const Case& c : cases) {
    covered.insert(c.ease);
    for (std::size_t i = 0; i < std::size(kTimes); ++i)
      EXPECT_NEAR(EaseValue(c.ease, kTimes[i], c.overshootOrAmplitude, c.period), c.expected[i], 2e-5)
          << Engine::EaseName(c.ease) << " (" << c.overshootOrAmplitude << ", " << c.period << ") at " << kTimes[i];
  }
  // Requires a row for each enumerator up to InOutBounce. The flash eases and Custom have no rows,
  // so they must stay after it in the enum, and a new ease placed before it needs a row here.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    EXPECT_TRUE(covered.count(static_cast<Ease>(i))) << Engine::EaseName(static_cast<Ease>(i)) << " has no row";
}

TEST(Ease, OvershootingEasesLeaveTheRange) {
  // With the default overshoot InBack at 0.2 is 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046,
  // and OutBack at 0.8 mirrors it at about 1.046. An overshoot of 4 gives 0.04 * (5 * 0.2 - 4) =
  // -0.12, the deeper dip checked at the end.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
  // Both start at the opposite end of the range, so the checks below pass only if a sampled value
  // really leaves it. Sampling avoids tying the test to the exact time of a peak.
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
  // Between flashes the value falls back to plain progress and not to zero, hence 0.5 here.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2), 0.5f, 1e-4f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.75f, 2), 1, 1e-4f);
  // Fading flashes are weaker late on; growing ones weaker early.
  EXPECT_LT(EaseValue(Ease::Flash, 0.75f, 2, -1), EaseValue(Ease::Flash, 0.75f, 2, 0));
  // The sign of the fourth argument picks which flashes lose strength: -1 lowers the peak at 0.75,
  // +1 the one at 0.25, and 0 leaves both at full height.
  EXPECT_LT(EaseValue(Ease::Flash, 0.25f, 2, 1), EaseValue(Ease::Flash, 0.25f, 2, 0));
  // In/out variants follow in/out quad time.
  EXPECT_NEAR(EaseValue(Ease::InFlash, 0.5f, 1), EaseValue(Ease::Flash, 0.25f, 1), 1e-5f);
  // Quad time at 0.5 is 0.25 for the in form and 1 - 0.25 = 0.75 for the out form, so these
  // variants must equal plain Flash at those two times.
  EXPECT_NEAR(EaseValue(Ease::OutFlash, 0.5f, 1), EaseValue(Ease::Flash, 0.75f, 1), 1e-5f);
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // Besides matching spelling both ways, this needs the names to be distinct: if two eases
    // shared one, the lookup could return just one of them and the other would fail.
    EXPECT_EQ(Engine::EaseFromName(Engine::EaseName(ease)), ease);
  }
  EXPECT_EQ(Engine::EaseFromName("InOutSine"), Ease::InOutSine);
  // Lookup is case-sensitive, and an unknown name gives an empty optional instead of a default
  // ease.
  EXPECT_FALSE(Engine::EaseFromName("inoutsine").has_value());
}
