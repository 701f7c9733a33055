/*
 * Keeps the points of a hurtable object and carries a hit through to its effects or to death.
 * Point changes made by hits, heals, refills and Awake pass through SetCurrentPoints, which raises
 * PointsChanged for listeners such as a health bar. ApplyDamage stores the new points first and
 * then takes either the lethal path or the hit path. Both deaths end in DieImmediately, the grey
 * one after a wait and a shrink. Delayed work holds weak references, because the object can be
 * destroyed before it runs.
 */
#include "combat/Health.h"

#include "utilities/GameplaySugar.h"
#include "utilities/WindrakeSugar.h"

#include "core/GameplaySettings.h"

#include "engine/core/Log.h"
#include "engine/render/FigureRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Quarn::Gameplay {

namespace {
constexpr float kEffectLifetime = 1.5f;
constexpr float kFlashDuration = 0.1f;
constexpr float kFlashBackDelay = 0.1f;
constexpr float kFlashBackDuration = 0.05f;
constexpr float kCorpseShrinkDuration = 0.3f;

// A colour tween on one material of a renderer that stops once the renderer is gone. Materials
// are fields of their component, which keeps its address for its whole life.
Engine::TweenHandle TweenColor(Engine::Component& renderer, Engine::Material& material, const Engine::Color& to,
                               float duration) {
  // The material is a plain member of the renderer, so its raw pointer is valid only while this
  // weak reference resolves. Both callbacks check the reference before they touch the material.
  const Engine::Ref<Engine::Component> ref(renderer);
  Engine::Material* const target = &material;
  Engine::TweenHandle tween =
      Engine::Tweens::Color([ref, target]() -> glm::vec4 { return ref.Get() ? target->baseColor : glm::vec4(1); },
                            [ref, target](const glm::vec4& color) {
                              if (ref.Get()) target->baseColor = color;
                            },
                            to.ToVec4(), duration);
  tween.SetAlive([ref] { return ref.Get() != nullptr; });
  return tween;
}

Engine::TweenHandle TweenColor(Engine::MeshRenderer& renderer, const Engine::Color& to, float duration) {
  return TweenColor(renderer, renderer.material, to, duration);
}
} // namespace

void Health::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("gradient", gradient);
  v.Field("originalColor", originalColor);
  v.Field("_maxPoints", _maxPoints);
  v.Field("_healthData", _healthData);
  v.Field("_meshRenderer", _meshRenderer);
  v.Field("_hitEffect", _hitEffect);
  v.Field("_deathEffect", _deathEffect);
  v.Field("_alterDeathEffect", _alterDeathEffect);
  v.Field("_hitFeedback", _hitFeedback);
  v.Field("_deathFeedback", _deathFeedback);
  v.Field("_isGrayFadeout", _isGrayFadeout);
  v.Field("blink", blink);
  v.Field("isHealthDataMode", isHealthDataMode);
}

void Health::Awake() {
  if (_maxPoints <= 0) {
    // In data mode the asset holds the maximum and the field is often left out.
    if (!isHealthDataMode)
      Engine::Log::Error((std::ostringstream()
                          << ClassName() << " on '" << Name() << "': _maxPoints: expected above 0, found " << _maxPoints
                          << "; using 1")
                             .str());
    _maxPoints = 1;
  }
  // Has to follow the correction above: outside data mode MaxPoints returns the field, and an
  // uncorrected 0 would create the object dead. In data mode a missing asset makes this call
  // throw.
  SetCurrentPoints(MaxPoints());
  // With a renderer set, the colour loaded from data is replaced by the material's own, which
  // Flash later returns to.
  if (const Engine::MeshRenderer* renderer = _meshRenderer.Get())
    originalColor = Engine::Color(renderer->material.baseColor);
}

float Health::MaxPoints() const {
  if (isHealthDataMode) {
    if (!_healthData) throw std::invalid_argument("Health data is not attached!");
    return static_cast<float>(_healthData->maxPoints);
  }
  return _maxPoints;
}

void Health::SetCurrentPoints(float points) {
  // Nothing is clamped here, and the event is raised even when the value is the same. The new
  // value is stored first so that subscribers read it.
  _currentPoints = points;
  PointsChanged.Invoke();
}

void Health::Heal(float points) {
  if (points <= 0) throw std::invalid_argument("Heal points should be positive!");
  // The ceiling is the field even in data mode, where it may sit below the asset's maximum: a
  // heal then leaves the points as they are rather than lowering them.
  SetCurrentPoints(std::max(_currentPoints, std::min(_currentPoints + points, _maxPoints)));
}

void Health::SetMaxPoints(float maxPoints, bool refill) {
  if (maxPoints <= 0) throw std::invalid_argument("Max points should be positive!");
  // In data mode the refill reads the asset: check it before anything changes.
  const float refilled = refill ? (isHealthDataMode ? MaxPoints() : maxPoints) : 0.0f;
  // Stored before the refill so that PointsChanged subscribers already see the new field. Without
  // a refill no event is raised and the points stay put, even above a lowered maximum.
  _maxPoints = maxPoints;
  if (refill) SetCurrentPoints(refilled);
}

void Health::ApplyDamage(Engine::GameObject* attacker, float damage, bool alternateEffect) {
  if (damage <= 0) throw std::invalid_argument("Damage points should be positive!");
  flashTween = Utilities::WindrakeSugar::KillTo0(flashTween);
  // Taken before the dead check, so a credit named for a hit on a dead health is used up and
  // cannot pass to a later hit. A hit rejected for its damage value leaves it pending.
  Engine::Ref<Engine::GameObject> credit = std::exchange(_pendingCredit, {});
  if (_currentPoints <= 0) return;

  // Raises PointsChanged before the attacker and credit are stored, so its subscribers still read
  // those of the previous hit. Died and Damaged subscribers read the new ones.
  SetCurrentPoints(_currentPoints - damage);
  SetLastAttacker(attacker);
  // The named source wins over the attacker, unless it was never named or has been destroyed
  // since.
  _credit = credit.Get() ? credit : Engine::Ref<Engine::GameObject>(attacker);
  Engine::Transform* attackerTransform = attacker ? &attacker->GetTransform() : nullptr;

  // Overkill stays in the points: 30 points hit for 50 become -20, which counts as dead. This path
  // returns early, so a lethal hit creates no hit effect, does not flash and does not raise
  // Damaged.
  if (_currentPoints <= 0) {
    if (FeedbackPlayer* death = _deathFeedback.Get()) death->Play(&GetTransform(), attackerTransform);
    Died.Invoke();
    if (_isGrayFadeout) {
      DieGray(alternateEffect);
    } else {
      DieImmediately(alternateEffect);
    }
    return;
  }

  SpawnEffect(_hitEffect.Get());
  if (blink) Flash();
  if (FeedbackPlayer* hit = _hitFeedback.Get()) hit->Play(&GetTransform(), attackerTransform);
  Damaged.Invoke(damage);
}

void Health::Flash() {
  Engine::MeshRenderer* renderer = _meshRenderer.Get();
  if (!renderer) return;
  // The field is the divisor in data mode too: 30 points with a field of 120 look up the gradient
  // at 0.25.
  const float fraction = _maxPoints != 0 ? _currentPoints / _maxPoints : 0.0f;
  flashTween = TweenColor(*renderer, gradient.Evaluate(fraction), kFlashDuration);
  // The delay equals the first tween's duration, so the way back begins as the flash colour is
  // reached, and the whole flash takes 0.15 s. Only the first tween is kept in flashTween.
  TweenColor(*renderer, originalColor, kFlashBackDuration).SetDelay(kFlashBackDelay);
}

void Health::SpawnEffect(const Engine::ObjectTemplate* effect) {
  if (!effect) return;
  const Engine::Transform& own = GetTransform();
  // The copy gets its own timed destroy, so a death effect can outlast the object destroyed right
  // after it is created.
  if (Engine::GameObject* copy = Engine::Instantiate(*effect, own.Position(), own.Rotation()))
    Engine::Destroy(*copy, kEffectLifetime);
}

void Health::DieImmediately(bool alternateEffect) {
  SpawnEffect(alternateEffect ? _alterDeathEffect.Get() : _deathEffect.Get());
  Engine::Destroy(GetGameObject());
}

void Health::DieGray(bool alternateEffect) {
  const Core::GameplaySettings* settings = Core::GameplaySettings::Instance();
  // Without settings the target is black with zero alpha, and both times are 0.
  const Engine::Color gray = settings ? settings->grayDeathColor : Engine::Color(0, 0, 0, 0);
  const float fadeDuration = settings ? settings->grayDeathDuration : 0.0f;
  const float corpseLifetime = settings ? settings->grayCorpseLifetime : 0.0f;

  for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>())
    TweenColor(*renderer, gray, fadeDuration);
  for (Engine::FigureRenderer* figure : GetGameObject().GetComponentsInChildren<Engine::FigureRenderer>())
    for (Engine::Material* material : {&figure->body, &figure->limbs, &figure->headMaterial})
      TweenColor(*figure, *material, gray, fadeDuration);

  const Engine::Ref<Health> self(this);
  // The wait starts together with the fade, so a fade of 1 s within a lifetime of 3 s leaves 2 s
  // of grey corpse. The points are already 0 or less, so further hits on the corpse stop at the
  // dead check in ApplyDamage.
  Utilities::GameplaySugar::AfterCall(
      corpseLifetime,
      [self, alternateEffect] {
        Health* health = self.Get();
        if (!health) return;
        // The reference is resolved again on completion, since the object may be destroyed during
        // the shrink.
        Engine::DoScale(health->GetTransform(), 0.0f, kCorpseShrinkDuration).OnComplete([self, alternateEffect] {
          if (Health* dying = self.Get()) dying->DieImmediately(alternateEffect);
        });
      },
      [self] { return self.Get() != nullptr; });
}

} // namespace Quarn::Gameplay
