/*
 * Turns the two button directions into uniform scale tweens on the component's own transform.
 */
#include "animations/SizeUIAnim.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

void SizeUIAnim::VisitFields(Engine::FieldVisitor& v) {
  UIAnim::VisitFields(v);
  v.Field("from", from);
  v.Field("to", to);
  v.Field("_isRelative", _isRelative);
}

void SizeUIAnim::Positive() { ScaleTo(to); }

void SizeUIAnim::Negative() { ScaleTo(from); }

// When relative, the end is added to the starting scale: an end of -0.1 takes 1 to 0.9.
void SizeUIAnim::ScaleTo(float end) { Engine::DoScale(GetTransform(), end, duration).SetRelative(_isRelative); }

} // namespace Quarn::Animations
