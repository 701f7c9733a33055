/*
 * Connects Transform properties to the general tween builders. Each Do function hands a getter and
 * a setter for one property to a builder in Tweens, then passes the new tween through Bind, which
 * sets its target and ties its life to the GameObject. The accessors hold the transform by
 * reference, so a tween that skipped Bind could write to a destroyed object. A new shortcut should
 * therefore return its tween through Bind too.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

// The setters capture the raw transform: the link below kills the tween before the first
// update or control call after its object is gone, so they never run on a dead transform.
TweenHandle Bind(Transform& transform, const TweenHandle& tween) {
  // The Ref is made while the object is still alive and copied into the check, so asking whether
  // the owner lives never goes through the transform.
  Ref<GameObject> owner(transform.GetGameObject());
  // The target is the transform's address, the same key that KillTweens looks up.
  tween.SetTarget(&transform).SetAlive([owner] { return owner.IsAlive(); });
  return tween;
}

// Literal Euler angles, or the short way through quaternions.
template <class Get, class Set>
TweenHandle RotateWith(Transform& t, Get getRotation, Set setRotation, const glm::vec3& end, float duration,
                       Tweens::RotateMode mode) {
  // Fast blends orientations, and a quaternion keeps no count of whole turns: an end of (0, 0,
  // 720) is the same orientation as (0, 0, 0), so from rest nothing would be seen to turn.
  if (mode == Tweens::RotateMode::Fast)
    return Tweens::To<glm::quat>([&t, getRotation] { return getRotation(t); },
                                 [&t, setRotation](const glm::quat& q) { setRotation(t, q); },
                                 Transform::EulerToQuat(end), duration);
  // Other modes tween the angles as plain numbers, so whole turns survive. The start is read back
  // from a quaternion and so may be a different set of angles from the one last set, though for
  // the same orientation.
  return Tweens::RotateEuler([&t, getRotation] { return Transform::QuatToEuler(getRotation(t)); },
                             [&t, setRotation](const glm::vec3& e) { setRotation(t, Transform::EulerToQuat(e)); }, end,
                             duration);
}

Tweens::Getter<glm::vec3> LocalPosition(Transform& t) {
  // Captures the reference, not the position, so the value is read when the tween asks for it and
  // not when the tween is built.
  return [&t] { return t.LocalPosition(); };
}
Tweens::Setter<glm::vec3> SetLocalPosition(Transform& t) {
  return [&t](const glm::vec3& v) { t.SetLocalPosition(v); };
}
Tweens::Getter<glm::vec3> LocalScale(Transform& t) {
  return [&t] { return t.LocalScale(); };
}
Tweens::Setter<glm::vec3> SetLocalScale(Transform& t) {
  return [&t](const glm::vec3& v) { t.SetLocalScale(v); };
}
Tweens::Getter<glm::vec3> LocalEuler(Transform& t) {
  // Punches and shakes of the rotation use this pair instead of quaternions, because their offsets
  // are degrees per axis.
  return [&t] { return t.LocalEulerAngles(); };
}
Tweens::Setter<glm::vec3> SetLocalEuler(Transform& t) {
  return [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); };
}

} // namespace

TweenHandle DoMove(Transform& t, const glm::vec3& end, float duration) {
  // Moves in world space through Position and SetPosition; DoLocalMove differs only in its
  // accessors.
  return Bind(
      t, Tweens::Move([&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration));
}

TweenHandle DoLocalMove(Transform& t, const glm::vec3& end, float duration) {
  return Bind(t, Tweens::Move(LocalPosition(t), SetLocalPosition(t), end, duration));
}

TweenHandle DoRotate(Transform& t, const glm::vec3& endDegrees, float duration, Tweens::RotateMode mode) {
  // RotateWith passes the transform to these lambdas, so they capture nothing and the same helper
  // serves both world and local rotation.
  return Bind(t, RotateWith(
                     t, [](Transform& x) { return x.Rotation(); },
                     [](Transform& x, const glm::quat& q) { x.SetRotation(q); }, endDegrees, duration, mode));
}

TweenHandle DoLocalRotate(Transform& t, const glm::vec3& endDegrees, float duration, Tweens::RotateMode mode) {
  return Bind(t, RotateWith(
                     t, [](Transform& x) { return x.LocalRotation(); },
                     [](Transform& x, const glm::quat& q) { x.SetLocalRotation(q); }, endDegrees, duration, mode));
}

TweenHandle DoScale(Transform& t, const glm::vec3& end, float duration) {
  return Bind(t, Tweens::Scale(LocalScale(t), SetLocalScale(t), end, duration));
}

TweenHandle DoScale(Transform& t, float uniformEnd, float duration) {
  // The overload it calls does the binding, so the tween is not bound a second time here.
  return DoScale(t, glm::vec3(uniformEnd), duration);
}

TweenHandle DoJump(Transform& t, const glm::vec3& end, float power, int jumps, float duration) {
  // The end and the arc are in world space; DoLocalJump runs the same jump in the parent's space.
  return Bind(t, Tweens::Jump([&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, power,
                              jumps, duration));
}

TweenHandle DoLocalJump(Transform& t, const glm::vec3& end, float power, int jumps, float duration) {
  return Bind(t, Tweens::Jump(LocalPosition(t), SetLocalPosition(t), end, power, jumps, duration));
}

TweenHandle DoPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  // Uses the local position, so a parent that moves during the punch still carries the object
  // along.
  return Bind(t, Tweens::Punch(LocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity));
}

TweenHandle DoPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  return Bind(t, Tweens::Punch(LocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity));
}

TweenHandle DoPunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration, int vibrato,
                            float elasticity) {
  // The punch is added to Euler angles in degrees: (0, 0, 15) swings about the z angle alone.
  return Bind(t, Tweens::Punch(LocalEuler(t), SetLocalEuler(t), punchDegrees, duration, vibrato, elasticity));
}

TweenHandle DoShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  // Here duration comes before strength, whereas the punches take the vector first.
  return Bind(t,
              Tweens::Shake(LocalPosition(t), SetLocalPosition(t), duration, strength, vibrato, randomness, fadeOut));
}

TweenHandle DoShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
  return Bind(t, Tweens::Shake(LocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut));
}

TweenHandle DoShakeRotation(Transform& t, float duration, const glm::vec3& strengthDegrees, int vibrato,
                            float randomness, bool fadeOut) {
  return Bind(t,
              Tweens::Shake(LocalEuler(t), SetLocalEuler(t), duration, strengthDegrees, vibrato, randomness, fadeOut));
}

// Finds tweens by target address alone. One built directly with Tweens on this transform is missed
// unless it was given the same target, and one whose target was changed after Bind is missed as
// well.
int KillTweens(Transform& t, bool complete) { return TweenManager::CurrentOrAssert().Kill(&t, complete); }

} // namespace Engine
