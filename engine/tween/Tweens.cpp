/*
 * Builds tweens from getter and setter callbacks: a builder wraps them in a driver and hands it to
 * the current manager, which owns and advances the tween. Drivers work out each value from stored
 * start values and the eased progress, never from the previous value, so errors don't pile up over
 * frames. Most builders are thin forms of To, which reads its start only when the tween starts;
 * From and Value fix both ends when called. Callbacks live as long as the driver, so what they
 * capture must too.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/Motions.h"
#include "engine/tween/TweenManager.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::Tweens {
namespace {

template <class T> T Offset(const T& start, const T& offset) { return start + offset; }
// Multiplying on the right applies the offset in the start rotation's own axes. Both overloads
// must stay above ValueDriver: for glm::quat, a version declared below it would not be found
// there, and the template would add the quaternions instead.
glm::quat Offset(const glm::quat& start, const glm::quat& offset) { return start * offset; }

// Repeated squaring: n = 5 (binary 101) multiplies q by q^4. For n of 0 or less the result is the
// identity, written w first.
glm::quat RotationPower(glm::quat q, int n) {
  glm::quat result(1, 0, 0, 0);
  while (n > 0) {
    if (n & 1) result = result * q;
    q = q * q;
    n >>= 1;
  }
  return result;
}

// Whole loops simply extend the progress: start 2, end 5, eased 0.5 and loops 2 give 2 + 3 * 2.5 =
// 9.5.
template <class T> T Interpolate(const T& start, const T& end, float eased, int loops) {
  return start + (end - start) * (eased + static_cast<float>(loops));
}

glm::quat Interpolate(const glm::quat& start, const glm::quat& end, float eased, int loops) {
  const glm::quat value = glm::slerp(start, end, eased);
  if (loops == 0) return value;
  // Each incremental loop turns on by the start-to-end rotation once more.
  const glm::quat delta = glm::inverse(start) * end;
  // Conjugating by start puts the extra turns in the same frame as value, so a loop begins where
  // the last one ended. From the identity to 90 degrees about z, loops 2 and eased 0.5 give 180 +
  // 45 = 225 degrees.
  return start * RotationPower(delta, loops) * glm::inverse(start) * value;
}

template <class T> class ValueDriver final : public TweenDriver {
public:
  ValueDriver(Getter<T> get, Setter<T> set, const T& end)
      : _get(std::move(get)), _set(std::move(set)), _endArgument(end) {}
  ValueDriver(Setter<T> set, const T& start, const T& end)
      : _set(std::move(set)), _endArgument(end), _start(start), _end(end), _fixed(true) {}

  void Startup(bool relative) override {
    // With fixed ends there is no getter to call, and `relative` has no effect.
    if (_fixed) return;
    _start = _get();
    _end = relative ? Offset(_start, _endArgument) : _endArgument;
  }
  void Apply(float eased, int loops) override { _set(Interpolate(_start, _end, eased, loops)); }

private:
  Getter<T> _get;
  Setter<T> _set;
  T _endArgument;
  T _start{};
  T _end{};
  bool _fixed = false;
};

// Adds precomputed offsets to the rest value read at start-up. Relative mode and incremental loops
// are ignored, so every loop swings around the same rest value.
class MotionDriver final : public TweenDriver {
public:
  MotionDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, MotionKeys keys, bool smooth)
      : _get(std::move(get)), _set(std::move(set)), _keys(std::move(keys)), _smooth(smooth) {}
  void Startup(bool) override { _rest = _get(); }
  void Apply(float eased, int) override { _set(_rest + SampleMotion(_keys, eased, _smooth)); }

private:
  Getter<glm::vec3> _get;
  Setter<glm::vec3> _set;
  MotionKeys _keys;
  glm::vec3 _rest{0};
  bool _smooth;
};

class JumpDriver final : public TweenDriver {
public:
  JumpDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float power, int jumps,
             const glm::vec3& up)
      : _get(std::move(get)), _set(std::move(set)), _endArgument(end), _power(power), _jumps(jumps), _up(up) {}
  void Startup(bool relative) override {
    _start = _get();
    _end = relative ? _start + _endArgument : _endArgument;
  }
  void Apply(float eased, int loops) override {
    // The ease shapes the path and the arc together. With 2 jumps, eased 0.25 is the top of the
    // first arc: a quarter of the way along and `power` high.
    _set(Interpolate(_start, _end, eased, loops) + _up * (_power * JumpArc(eased, _jumps)));
  }

private:
  Getter<glm::vec3> _get;
  Setter<glm::vec3> _set;
  glm::vec3 _endArgument, _start{0}, _end{0};
  float _power;
  int _jumps;
  glm::vec3 _up;
};

TweenManager& Manager() { return TweenManager::CurrentOrAssert(); }

} // namespace

template <class T> TweenHandle To(Getter<T> get, Setter<T> set, const T& end, float duration) {
  return Manager().Create(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end), duration);
}

template <class T> TweenHandle From(Getter<T> get, Setter<T> set, const T& start, float duration) {
  // Read before set(start) overwrites it. The start value shows at once, even if a delay is set
  // later.
  const T end = get();
  set(start);
  return Manager().Create(std::make_unique<ValueDriver<T>>(std::move(set), start, end), duration);
}

template <class T> TweenHandle Value(const T& from, const T& to, float duration, Setter<T> onValue) {
  return Manager().Create(std::make_unique<ValueDriver<T>>(std::move(onValue), from, to), duration);
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here. A new type needs a line below.
#define CROPFIRE_TWEEN_VALUE_TYPE(T)                                                                                   \
  template TweenHandle To<T>(Getter<T>, Setter<T>, const T&, float);                                                   \
  template TweenHandle From<T>(Getter<T>, Setter<T>, const T&, float);                                                 \
  template TweenHandle Value<T>(const T&, const T&, float, Setter<T>);
CROPFIRE_TWEEN_VALUE_TYPE(float)
CROPFIRE_TWEEN_VALUE_TYPE(glm::vec2)
CROPFIRE_TWEEN_VALUE_TYPE(glm::vec3)
CROPFIRE_TWEEN_VALUE_TYPE(glm::vec4)
CROPFIRE_TWEEN_VALUE_TYPE(glm::quat)
#undef CROPFIRE_TWEEN_VALUE_TYPE

TweenHandle Move(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float duration) {
  return To<glm::vec3>(std::move(get), std::move(set), end, duration);
}

TweenHandle Rotate(Getter<glm::quat> get, Setter<glm::quat> set, const glm::vec3& endEulerDegrees, float duration,
                   RotateMode mode) {
  // Slerp takes the shorter way round, and whole turns vanish in the quaternion: 720 degrees ends
  // where it began.
  if (mode == RotateMode::Fast)
    return To<glm::quat>(std::move(get), std::move(set), glm::quat(glm::radians(endEulerDegrees)), duration);
  // Angles are read back from the quaternion only at start-up, then tweened as plain numbers, so
  // from 0 to 720 the value passes 180 at eased 0.25.
  return RotateEuler([get = std::move(get)] { return glm::degrees(glm::eulerAngles(get())); },
                     [set = std::move(set)](const glm::vec3& e) { set(glm::quat(glm::radians(e))); }, endEulerDegrees,
                     duration);
}

TweenHandle RotateEuler(Getter<glm::vec3> getDegrees, Setter<glm::vec3> setDegrees, const glm::vec3& endDegrees,
                        float duration) {
  return To<glm::vec3>(std::move(getDegrees), std::move(setDegrees), endDegrees, duration);
}

TweenHandle Scale(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float duration) {
  return To<glm::vec3>(std::move(get), std::move(set), end, duration);
}

TweenHandle Scale(Getter<glm::vec3> get, Setter<glm::vec3> set, float uniformEnd, float duration) {
  return To<glm::vec3>(std::move(get), std::move(set), glm::vec3(uniformEnd), duration);
}

TweenHandle Jump(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float power, int jumps,
                 float duration, const glm::vec3& up) {
  return Manager().Create(std::make_unique<JumpDriver>(std::move(get), std::move(set), end, power, jumps, up),
                          duration);
}

TweenHandle Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& punch, float duration, int vibrato,
                  float elasticity) {
  auto driver =
      std::make_unique<MotionDriver>(std::move(get), std::move(set), PunchKeys(punch, vibrato, elasticity), true);
  // The keys already hold the timing of the swings; the default OutQuad would bunch them towards
  // the beginning.
  return Manager().Create(std::move(driver), duration).SetEase(Ease::Linear);
}

TweenHandle Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, const glm::vec3& strength, int vibrato,
                  float randomness, bool fadeOut) {
  TweenManager& manager = Manager();
  // Offsets are drawn now, so loops and restarts replay the same shake, and each call advances the
  // manager's seeded generator.
  MotionKeys keys = ShakeKeys(strength, duration, vibrato, randomness, fadeOut, [&] { return manager.Random01(); });
  auto driver = std::make_unique<MotionDriver>(std::move(get), std::move(set), std::move(keys), false);
  return manager.Create(std::move(driver), duration).SetEase(Ease::Linear);
}

TweenHandle Fade(Getter<float> getAlpha, Setter<float> setAlpha, float to, float duration) {
  return To<float>(std::move(getAlpha), std::move(setAlpha), to, duration);
}

TweenHandle FadeFrom(Getter<float> getAlpha, Setter<float> setAlpha, float from, float duration) {
  return From<float>(std::move(getAlpha), std::move(setAlpha), from, duration);
}

TweenHandle Color(Getter<glm::vec4> get, Setter<glm::vec4> set, const glm::vec4& to, float duration) {
  return To<glm::vec4>(std::move(get), std::move(set), to, duration);
}

TweenHandle FadeColor(Getter<glm::vec4> get, Setter<glm::vec4> set, float alpha, float duration) {
  auto getAlpha = [get] { return get().a; };
  // Reads the colour afresh on every update and replaces only alpha, so another tween can change
  // the other channels meanwhile. This is why `get` is copied into both lambdas.
  auto setAlpha = [get, set = std::move(set)](const float& a) {
    glm::vec4 c = get();
    c.a = a;
    set(c);
  };
  return To<float>(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
  return Manager().DelayedCall(seconds, std::move(fn), realTime);
}

} // namespace Engine::Tweens
