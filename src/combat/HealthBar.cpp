/*
 * Draws a health's points as a world-space bar that appears on a change and then fades. Init
 * subscribes UpdateBar to the target's PointsChanged and shows a full bar; each event then
 * refreshes slider, fill and alpha. ApplySlider turns the slider's fraction into the fill's scale
 * and position, while SetAlpha writes the group's alpha to the renderers, both at once and from
 * the fade tween.
 */
#include "combat/HealthBar.h"

#include "utilities/GameplaySugar.h"
#include "utilities/WindrakeSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Quarn::Gameplay {

float HealthBarSlider::NormalizedValue() const {
  // A maximum of 0 or less reads as empty, which also avoids dividing by zero.
  if (maxValue <= 0) return 0;
  return std::clamp(value / maxValue, 0.0f, 1.0f);
}

void HealthBarSlider::VisitFields(Engine::FieldVisitor& v) {
  v.Field("maxValue", maxValue);
  v.Field("value", value);
}

void HealthBarCanvasGroup::VisitFields(Engine::FieldVisitor& v) { v.Field("alpha", alpha); }

void HealthBar::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("targetHealth", targetHealth);
  v.Field("gradient", gradient);
  v.Field("fill", fill);
  v.Field("fadeDuration", fadeDuration);
  v.Field("showDuration", showDuration);
  v.Field("slider", slider);
  v.Field("canvasGroup", canvasGroup);
}

void HealthBar::Start() {
  SetAlpha(canvasGroup.alpha);
  // The flag keeps a bar that SetHealth has already initialised from subscribing a second time
  // here.
  if (targetHealth && !isInited) Init();
}

void HealthBar::OnDisable() {
  if (Health* health = targetHealth.Get()) health->PointsChanged.UnsubscribeOwner(*this);
}

void HealthBar::SetHealth(Health* health) {
  targetHealth = Engine::Ref<Health>(health);
  Init();
}

void HealthBar::Init() {
  isInited = true;
  Health* health = targetHealth.Get();
  if (!health) return;
  health->PointsChanged.Subscribe(*this, [this] { UpdateBar(); });
  slider.maxValue = health->MaxPoints();
  slider.value = slider.maxValue;
  ApplySlider();
  if (Engine::MeshRenderer* renderer = fill.Get()) {
    renderer->material.baseColor = gradient.Evaluate(1).ToVec4();
    // The gradient's colour overwrites the alpha as well, so the group's alpha has to be put back
    // afterwards.
    renderer->material.baseColor.a = canvasGroup.alpha;
  }
}

void HealthBar::UpdateBar() {
  // The old fade is stopped before anything else, or it would go on lowering the alpha that is set
  // to 1 below.
  fadeTween = Utilities::WindrakeSugar::KillTo0(fadeTween);
  Health* health = targetHealth.Get();
  if (!health || health->CurrentPoints() <= 0) return;

  SetAlpha(1);
  const Engine::Ref<HealthBar> self(this);
  fadeTween = Engine::Tweens::Fade(
      [self] {
        const HealthBar* bar = self.Get();
        return bar ? bar->canvasGroup.alpha : 0.0f;
      },
      [self](const float& alpha) {
        if (HealthBar* bar = self.Get()) bar->SetAlpha(alpha);
      },
      0.0f, fadeDuration);
  fadeTween.SetDelay(showDuration).SetAlive([self] { return self.Get() != nullptr; });

  slider.maxValue = health->MaxPoints();
  slider.value = health->CurrentPoints();
  ApplySlider();
  if (Engine::MeshRenderer* renderer = fill.Get()) {
    renderer->material.baseColor = gradient.Evaluate(slider.NormalizedValue()).ToVec4();
    renderer->material.baseColor.a = canvasGroup.alpha;
  }
}

void HealthBar::ApplySlider() {
  Engine::MeshRenderer* renderer = fill.Get();
  if (!renderer) return;
  Engine::Transform& t = renderer->GetTransform();
  // Measured only once, because the lines below overwrite the scale and position. Measuring again
  // would take an already shortened fill for the full one.
  if (!_fillMeasured) {
    _fillScale = t.LocalScale();
    _fillPosition = t.LocalPosition();
    _fillMeasured = true;
  }
  const float fraction = slider.NormalizedValue();
  // Anchored at the left end: the fill shrinks towards it.
  t.SetLocalScale({_fillScale.x * fraction, _fillScale.y, _fillScale.z});
  // Moves the centre left by half the lost length. For a fill one unit wide and centred on its
  // origin, full scale 2 at fraction 0.25 gives scale 0.5 and a shift of 0.75, so the left end
  // stays at -1.
  t.SetLocalPosition({_fillPosition.x - _fillScale.x * (1 - fraction) * 0.5f, _fillPosition.y, _fillPosition.z});
}

void HealthBar::SetAlpha(float alpha) {
  canvasGroup.alpha = alpha;
  for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    renderer->material.alphaBlend = true;
    renderer->material.baseColor.a = alpha;
  }
}

} // namespace Quarn::Gameplay
