#pragma once
// Easing functions: map normalised time t in [0, 1] to progress, with Ease(0) = 0 and Ease(1) = 1
// for every ease. Elastic, back and the flash family take two tuning values:
// - overshootOrAmplitude: back = how far it overshoots (default 1.70158); elastic = amplitude
//   (values below 1 count as 1); flash family = number of flashes (rounded, at least 1).
// - period: elastic = oscillation period as a fraction of the duration (0 picks 0.3, or 0.45
//   for in-out); flash family = -1..1, below 0 the flashes fade out, above 0 they grow, 0 keeps
//   them even. Back and the bounce family ignore it.
// The flash family jumps towards the end value and falls back `flashes` times while progress
// climbs, so it always lands on 1. In/out/in-out flash do the same over in/out/in-out quad time.
// `Custom` is resolved by the tween (a keyframe curve or a function); EaseValue treats it as linear.
// Pure functions; any thread.

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
  Custom,
};

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.0f;

float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);

// Names as data files write them: "Linear", "InOutSine", "OutBounce", "InFlash", "Custom".
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// The same names for described fields (FieldVisitor writes an Ease field by name).
struct EnumEntry;
std::span<const EnumEntry> EnumEntries(Ease);

} // namespace Engine
