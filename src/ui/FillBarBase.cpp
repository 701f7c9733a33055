/*
 * Eases an image's fill, one step a frame, towards the value a subclass computes.
 */
#include "ui/FillBarBase.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Quarn::UI {

void FillBarBase::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_image", _image);
  v.Field("_lerpSpeed", _lerpSpeed);
  v.Field("lastCount", lastCount);
}

void FillBarBase::Update() {
  if (Engine::UiImage* image = _image.Get()) {
    // Capped at 1 so a long frame lands on the target rather than past it: 0.5 s at speed 4 gives
    // 2, used as 1.
    const float t = std::clamp(Engine::Time::DeltaTime() * _lerpSpeed, 0.0f, 1.0f);
    const float fill = image->fillAmount;
    image->fillAmount = fill + (lastCount - fill) * t;
  }
  lastCount = Calculate();
}

} // namespace Quarn::UI
