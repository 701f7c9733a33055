#pragma once
// HealthBar: shows the points of one Health as a bar that shows up when the points change and
// fades out again.
//
// The engine has no UI canvas yet, so the bar lives in the world (usually a child of the object
// whose health it shows): `slider` is the bar's value and maximum, drawn by stretching the `fill`
// renderer along its local x from the bar's left end; `canvasGroup.alpha` is the alpha of every
// mesh renderer on the bar's object and below it (drawn blended). The fill's full length and place
// are its local scale and position when the bar initialises.
//
// SetHealth(health): targets it, then initialises (each call subscribes once more, as enemies do
// when their health is scaled). Initialise: marks the bar initialised, subscribes to the target's
// PointsChanged, sets the slider's maximum and value to MaxPoints and colours the fill with the
// gradient at 1. A bar with a target set in data initialises on its first frame.
// On each PointsChanged: the fade tween is rewound and stopped; a dead target leaves the bar as it
// is; otherwise alpha becomes 1 at once and fades to 0 over `fadeDuration` after `showDuration`
// (scaled time), the slider takes MaxPoints and the points, and the fill the gradient's colour at
// the slider's normalised value. Disabling the bar unsubscribes it from its target.
// Frame-loop thread only.

#include "combat/Health.h"
#include "feedbacks/ColorGradient.h"

#include "core/SmartScript.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

struct HealthBarSlider {
  float maxValue = 1;
  float value = 1;
  float NormalizedValue() const;
  void VisitFields(Engine::FieldVisitor& v);
};

struct HealthBarCanvasGroup {
  float alpha = 1;
  void VisitFields(Engine::FieldVisitor& v);
};

class HealthBar : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;

  void SetHealth(Health* health);

  Engine::Ref<Health> targetHealth;
  ColorGradient gradient;
  Engine::Ref<Engine::MeshRenderer> fill;
  float fadeDuration = 0.7f;
  float showDuration = 2.0f;
  HealthBarSlider slider;
  HealthBarCanvasGroup canvasGroup;
  Engine::TweenHandle fadeTween;
  bool isInited = false;

  // Sets the canvas group's alpha and applies it to the bar's renderers.
  void SetAlpha(float alpha);

private:
  void Init();
  void UpdateBar();
  void ApplySlider();

  glm::vec3 _fillScale{1.0f};
  glm::vec3 _fillPosition{0.0f};
  bool _fillMeasured = false;
};

} // namespace Quarn::Gameplay
