/*
 * Punches an object's scale and keeps the tween in `_punch`, so that the next play can rewind it
 * before starting another.
 */
#include "feedbacks/FeedbackPunch.h"

#include "animations/TweenSettings.h"
#include "utilities/WindrakeSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn {

void FeedbackPunch::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_scalePercentage", _scalePercentage);
  v.Field("_punchOwner", _punchOwner);
  v.Field("_delay", _delay);
  v.Field("_owner", _owner);
}

void FeedbackPunch::Play() { AfterRandomDelay(_delay, &FeedbackPunch::PunchNow); }

void FeedbackPunch::PunchNow() {
  // Done before the object is looked up, so the old punch ends even when there is nothing to punch
  // now.
  _punch = Utilities::WindrakeSugar::KillTo0(_punch);
  Engine::GameObject* punched = _punchOwner ? Owner.Get() : _owner.Get();
  if (!punched) return;
  // A feedback with local scale (1, 2, 1) and 0.3 gives a punch of (0.3, 0.6, 0.3).
  const glm::vec3 punch = GetTransform().LocalScale() * _scalePercentage;
  const Animations::PunchData& tuning = Animations::TweenSettings::OrDefaults().GameplayPunch;
  _punch = Engine::DoPunchScale(punched->GetTransform(), punch, tuning.duration, tuning.vibrato, tuning.elasticity);
  _punch.SetEase(tuning.ease);
}

} // namespace Quarn
