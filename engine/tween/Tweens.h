#pragma once
// Builders for the usual tweens, through getter/setter pairs so they work on anything: a
// transform, a UI graphic, a camera, a plain number. Each builds a playing tween on
// TweenManager::Current() and returns its handle; chain settings on it (ease, delay, loops,
// target, liveness). Getters are read when the tween starts (after its delay), setters are
// called on every update; both only on the frame-loop thread and never after the tween's
// liveness check reads false. The default ease is OutQuad, except for Punch and Shake (Linear).
// Value types for To/From/Value: float, glm::vec2, glm::vec3, glm::vec4 (colours are RGBA),
// glm::quat (slerped the short way; relative means start * end).

#include "engine/tween/TweenHandle.h"

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Tweens {

template <class T> using Getter = std::function<T()>;
template <class T> using Setter = std::function<void(const T&)>;

// From the getter's value at start-up to `end` (an offset from it when relative).
template <class T> TweenHandle To(Getter<T> get, Setter<T> set, const T& end, float duration);
// Sets `start` at once, then tweens to the value the getter gave at this call. Not relative.
template <class T> TweenHandle From(Getter<T> get, Setter<T> set, const T& start, float duration);
// A free value from `from` to `to`, handed to `onValue` on every update.
template <class T> TweenHandle Value(const T& from, const T& to, float duration, Setter<T> onValue);

TweenHandle Move(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float duration);

enum class RotateMode {
  Fast,          // the shortest way to the end orientation
  FastBeyond360, // the Euler angles literally: (0, 0, 720) turns twice about z
};
// Rotation to Euler angles in degrees (glm's convention, glm::quat(glm::radians(euler))).
TweenHandle Rotate(Getter<glm::quat> get, Setter<glm::quat> set, const glm::vec3& endEulerDegrees, float duration,
                   RotateMode mode = RotateMode::Fast);
// Tweens Euler degrees directly, for owners that keep their own Euler angles.
TweenHandle RotateEuler(Getter<glm::vec3> getDegrees, Setter<glm::vec3> setDegrees, const glm::vec3& endDegrees,
                        float duration);

TweenHandle Scale(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float duration);
TweenHandle Scale(Getter<glm::vec3> get, Setter<glm::vec3> set, float uniformEnd, float duration);

// Moves to `end` (an offset when relative) while hopping `jumps` times, `power` high along `up`.
TweenHandle Jump(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float power, int jumps,
                 float duration, const glm::vec3& up = {0, 1, 0});

// Springs around the start value and returns to it (see engine/tween/Motions.h).
TweenHandle Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& punch, float duration,
                  int vibrato = 10, float elasticity = 1);
// Shakes around the start value and returns to it; random offsets come from the manager's
// seeded generator, drawn when the tween is built.
TweenHandle Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, const glm::vec3& strength,
                  int vibrato = 10, float randomness = 90, bool fadeOut = true);

TweenHandle Fade(Getter<float> getAlpha, Setter<float> setAlpha, float to, float duration);
TweenHandle FadeFrom(Getter<float> getAlpha, Setter<float> setAlpha, float from, float duration);
TweenHandle Color(Getter<glm::vec4> get, Setter<glm::vec4> set, const glm::vec4& to, float duration);
// Only the alpha of an RGBA colour; the other channels are read fresh on every update.
TweenHandle FadeColor(Getter<glm::vec4> get, Setter<glm::vec4> set, float alpha, float duration);

TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool realTime = true);

} // namespace Engine::Tweens
