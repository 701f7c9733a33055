/*
 * Drives a tween animation from a feedback. Awake and Create put the animation under script
 * control, and Play rewinds it, may give it a new end point and target, then restarts or stops it.
 * The order in Play matters: the rewind belongs to the old setup, the rebuild to the new one.
 */
#include "feedbacks/FeedbackQAnimation.h"

#include "animations/FadeAnimation.h"
#include "animations/JumpAnimation.h"
#include "animations/MovementAnimation.h"
#include "animations/PunchAnimation.h"
#include "animations/RotateAnimation.h"
#include "animations/ScaleAnimation.h"

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(QAnimationType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Move"},  {1, "Scale"}, {2, "Rotate"},
                                                  {3, "Punch"}, {4, "Jump"},  {5, "Fade"}};
  return entries;
}

void FeedbackQAnimation::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("anim", anim);
  v.Field("setAnimEndPointAsTarget", setAnimEndPointAsTarget);
  v.Field("setAnimTargetAsTarget", setAnimTargetAsTarget);
  v.Field("isPlayy", isPlayy);
  v.Field("target", target);
  v.Field("type", type);
}

void FeedbackQAnimation::Awake() {
  if (Animations::QAnimation* animation = anim.Get())
    animation->_playMode = Animations::AnimationPlayMode::PlayByScript;
}

Animations::QAnimation& FeedbackQAnimation::Create() {
  Engine::GameObject& on = target.Get() ? *target.Get() : GetGameObject();
  Animations::QAnimation* made = nullptr;
  // Each enumerator needs a case here, because `made` is dereferenced after the switch.
  switch (type) {
  case QAnimationType::Move:
    made = &on.AddComponent<Animations::MovementAnimation>();
    break;
  case QAnimationType::Scale:
    made = &on.AddComponent<Animations::ScaleAnimation>();
    break;
  case QAnimationType::Rotate:
    made = &on.AddComponent<Animations::RotateAnimation>();
    break;
  case QAnimationType::Punch:
    made = &on.AddComponent<Animations::PunchAnimation>();
    break;
  case QAnimationType::Jump:
    made = &on.AddComponent<Animations::JumpAnimation>();
    break;
  case QAnimationType::Fade:
    made = &on.AddComponent<Animations::FadeAnimation>();
    break;
  }
  made->_playMode = Animations::AnimationPlayMode::PlayByScript;
  // A second call points `anim` at the new component; the earlier one is not removed here.
  anim = Engine::Ref<Animations::QAnimation>(made);
  return *made;
}

void FeedbackQAnimation::Play() {
  Animations::QAnimation* animation = anim.Get();
  if (!animation) return;
  // Must come before SetTarget, so that the old target is put back before the animation turns to
  // another.
  animation->KillTo0();
  Engine::Transform* other = TargetTransform();
  if (setAnimEndPointAsTarget && other) {
    const bool endPointKind = dynamic_cast<Animations::MovementAnimation*>(animation) != nullptr ||
                              dynamic_cast<Animations::JumpAnimation*>(animation) != nullptr;
    // Other kinds ignore both flags, since the target switch is nested in this test too.
    if (endPointKind) {
      animation->SetEndPoint(other->Position());
      if (setAnimTargetAsTarget) animation->SetTarget(other);
    }
  }
  // Without `isPlayy` a play serves to rewind and stop, though an end point set above stays set.
  if (!isPlayy) {
    animation->Stop();
    return;
  }
  // Rebuilt after the end point and target are written, so that the restarted run uses them.
  animation->ReInit(false);
  animation->Restart();
}

} // namespace Quarn
