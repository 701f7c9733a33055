/*
 * Turns stored settings into running tweens. Each Play creates the tween for the given transform,
 * applies ease and relative mode to it, and returns the handle; the preset keeps no link to the
 * tween, so one preset can be played on several transforms.
 */
#include "animations/TweenPresets.h"

#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

Engine::TweenHandle Move::Play(Engine::Transform& target) {
  Engine::TweenHandle tween = Engine::DoMove(target, to, duration);
  // With isRelative, a `to` of (0, 2, 0) takes a target at (1, 1, 1) to (1, 3, 1); without it the
  // target ends at (0, 2, 0) itself.
  tween.SetEase(ease).SetRelative(isRelative);
  return tween;
}

// Not virtual and absent from AnimationSettingsBase, so the fields can be visited through the
// concrete type but not through a base pointer.
void Move::VisitFields(Engine::FieldVisitor& v) {
  v.Field("to", to);
  v.Field("duration", duration);
  v.Field("ease", ease);
  v.Field("isRelative", isRelative);
}

Engine::TweenHandle Scale::Play(Engine::Transform& target) {
  Engine::TweenHandle tween = Engine::DoScale(target, to, duration);
  tween.SetEase(ease).SetRelative(isRelative);
  return tween;
}

void Scale::VisitFields(Engine::FieldVisitor& v) {
  v.Field("to", to);
  v.Field("duration", duration);
  v.Field("ease", ease);
  v.Field("isRelative", isRelative);
}

Engine::TweenHandle Rotation::Play(Engine::Transform& target) {
  // Fast turns from 350 to 10 degrees through 20 degrees, so a full extra turn cannot be asked for
  // here.
  Engine::TweenHandle tween = isLocal ? Engine::DoLocalRotate(target, to, duration, Engine::Tweens::RotateMode::Fast)
                                      : Engine::DoRotate(target, to, duration, Engine::Tweens::RotateMode::Fast);
  tween.SetEase(ease).SetRelative(isRelative);
  return tween;
}

void Rotation::VisitFields(Engine::FieldVisitor& v) {
  v.Field("to", to);
  v.Field("duration", duration);
  v.Field("ease", ease);
  v.Field("isRelative", isRelative);
  v.Field("isLocal", isLocal);
}

} // namespace Quarn::Animations
