/*
 * Turns normalised time into eased progress and translates eases to and from their names.
 * EaseValue is the single entry point for the curves: it picks the formula and passes its two
 * tuning values only to the families that use them. In, out and in-out forms are mostly built from
 * one shared shape by mirroring it or by scaling it into two halves that meet at 0.5. The name
 * functions all read one table indexed by the enum value, and nothing here changes state after it
 * is built.
 */
#include "engine/tween/Ease.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas with the same curvature, each lifted so that it meets its neighbour at 1. As n is
// d squared, the first reaches 7.5625 * (1 / 2.75)^2 = 1 at t = 1 / 2.75. The next one is 0.5 /
// 2.75 from its lowest point at either seam, which gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Elastic, as the published equations write it: amplitude a (below 1 it counts as 1), period p
// as a fraction of the duration, and the phase shift s that starts the swing at 0.
struct Spring {
  float a;
  float p;
  float s;
};

Spring MakeSpring(float a, float p) {
  // An amplitude of 1 gives asin(1), a quarter turn, hence p / 4. Returning early also keeps 1 / a
  // within the range of asin. The default 1.70158 gives a shift of about 0.1 * p.
  if (a < 1) return {1, p, p / 4};
  return {a, p, p / (2 * kPi) * std::asin(1 / a)};
}

// The in swing at u = t - 1 (u <= 0) and the out swing at u = t (u >= 0). The out swing is not
// the in swing mirrored: with a phase shift other than a quarter period the two differ.
float InSwing(const Spring& k, float u) {
  // At u = 0 the shift makes the sine -1 / a, so this swing ends on 1 and OutSwing starts on -1.
  return -k.a * std::pow(2.0f, 10 * u) * std::sin((u - k.s) * (2 * kPi) / k.p);
}
float OutSwing(const Spring& k, float u) {
  return k.a * std::pow(2.0f, -10 * u) * std::sin((u - k.s) * (2 * kPi) / k.p);
}

float InElastic(float t, float a, float p) {
  // The ends are pinned because the decay only falls to 2^-10 and would leave a small offset
  // there.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return InSwing(MakeSpring(a, p <= 0 ? 0.3f : p), t - 1);
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return 1 + OutSwing(MakeSpring(a, p <= 0 ? 0.3f : p), t);
}

// Both halves swing about the middle (u = 2t - 1), with the period counted in half durations.
float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const Spring k = MakeSpring(a, p <= 0 ? 0.45f : p);
  const float u = 2 * t - 1;
  // The halves join at u = 0: 0.5 * 1 on this side, 1 + 0.5 * -1 on the other.
  if (u < 0) return 0.5f * InSwing(k, u);
  return 1 + 0.5f * OutSwing(k, u);
}

float FlashShape(float t, float flashesValue, float period) {
  // The default 1.70158 rounds to 2 flashes.
  const float flashes = std::max(1.0f, std::round(flashesValue));
  const float p = std::clamp(period, -1.0f, 1.0f);
  float strength = 1;
  // The further the period is from 0, the steeper the fade: -0.5 fades with 1 - t, -1 with its
  // square.
  if (p < 0) strength = std::pow(1 - t, -p * 2);
  if (p > 0) strength = std::pow(t, p * 2);
  const float wave = std::abs(std::sin(flashes * kPi * t));
  // The wave lifts progress from t towards 1. With 2 flashes at full strength, t = 0.25 gives 1
  // and t = 0.5 falls back to 0.5. The factor 1 - t makes the end exactly 1.
  return t + (1 - t) * wave * strength;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// The second half is the first turned about the middle: for n = 2, t = 0.75 gives 1 - 0.5 * 0.25 =
// 0.875.
float InOutPower(float t, int n) { return t < 0.5f ? 0.5f * Power(2 * t, n) : 1 - 0.5f * Power(2 - 2 * t, n); }

} // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
  const float s = overshootOrAmplitude;
  switch (ease) {
  case Ease::Linear:
  case Ease::Custom:
    return t;
  case Ease::InSine:
    return 1 - std::cos(t * kHalfPi);
  case Ease::OutSine:
    return std::sin(t * kHalfPi);
  case Ease::InOutSine:
    return -0.5f * (std::cos(kPi * t) - 1);
  case Ease::InQuad:
    return InPower(t, 2);
  case Ease::OutQuad:
    return OutPower(t, 2);
  case Ease::InOutQuad:
    return InOutPower(t, 2);
  case Ease::InCubic:
    return InPower(t, 3);
  case Ease::OutCubic:
    return OutPower(t, 3);
  case Ease::InOutCubic:
    return InOutPower(t, 3);
  case Ease::InQuart:
    return InPower(t, 4);
  case Ease::OutQuart:
    return OutPower(t, 4);
  case Ease::InOutQuart:
    return InOutPower(t, 4);
  case Ease::InQuint:
    return InPower(t, 5);
  case Ease::OutQuint:
    return OutPower(t, 5);
  case Ease::InOutQuint:
    return InOutPower(t, 5);
  // The exponential eases are pinned at their ends: 2^-10 is not 0.
  case Ease::InExpo:
    return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1));
  case Ease::OutExpo:
    return t <= 0 ? 0 : t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
  case Ease::InOutExpo:
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
  case Ease::InCirc:
    // Without the max, a t slightly above 1 would put a negative number under the root and return
    // NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
  case Ease::OutCirc:
    return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
  case Ease::InOutCirc:
    return t < 0.5f ? 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)))
                    : 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
  case Ease::InElastic:
    return InElastic(t, s, period);
  case Ease::OutElastic:
    return OutElastic(t, s, period);
  case Ease::InOutElastic:
    return InOutElastic(t, s, period);
  case Ease::InBack:
    // Below zero until t = s / (s + 1). The default s dips to about -0.1 near t = 0.42.
    return t * t * ((s + 1) * t - s);
  case Ease::OutBack: {
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
  }
  case Ease::InOutBack: {
    // Halving each half would also halve the overshoot; the larger k makes up for it, so the
    // default still overshoots by about 0.1.
    const float k = s * 1.525f;
    if (t < 0.5f) {
      const float u = 2 * t;
      return 0.5f * (u * u * ((k + 1) * u - k));
    }
    const float u = 2 * t - 2;
    return 0.5f * (u * u * ((k + 1) * u + k) + 2);
  }
  case Ease::InBounce:
    return InBounce(t);
  case Ease::OutBounce:
    return OutBounce(t);
  case Ease::InOutBounce:
    return t < 0.5f ? 0.5f * InBounce(2 * t) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  case Ease::Flash:
    return FlashShape(t, s, period);
  case Ease::InFlash:
    // The flashes run on the warped time, so here half the duration covers only the first quarter
    // of them.
    return FlashShape(InPower(t, 2), s, period);
  case Ease::OutFlash:
    return FlashShape(OutPower(t, 2), s, period);
  case Ease::InOutFlash:
    return FlashShape(InOutPower(t, 2), s, period);
  }
  return t;
}

namespace {
// The order must match the enum, and Custom must stay its last entry because it sets the size. A
// missing name would still compile and leave an empty one at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Custom) + 1> kNames = {
    "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "Flash",
    "InFlash",      "OutFlash",   "InOutFlash", "Custom",
};
} // namespace

std::string_view EaseName(Ease ease) { return kNames[static_cast<size_t>(ease)]; }

// The match is exact, including case: "linear" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::span<const EnumEntry> EnumEntries(Ease) {
  // Built once and static, so the returned span stays valid. The names come from literals, so
  // data() is zero-terminated.
  static const auto entries = [] {
    std::array<EnumEntry, kNames.size()> all{};
    for (size_t i = 0; i < kNames.size(); ++i) all[i] = {static_cast<int>(i), kNames[i].data()};
    return all;
  }();
  return entries;
}

} // namespace Engine
