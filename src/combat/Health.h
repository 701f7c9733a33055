#pragma once
// Health: current and maximum points of anything that can be hurt.
//
// Points: created full (Awake sets CurrentPoints = MaxPoints and raises PointsChanged); 0 or less
// means dead. `_maxPoints` is kept above 0: Awake raises 0 or less to 1 (logging an error
// outside data mode, where the field is the maximum), and SetMaxPointsField does the same.
// MaxPoints reads `_healthData.maxPoints` in data mode (`isHealthDataMode`), where a missing asset
// throws "Health data is not attached!", and `_maxPoints` otherwise. `_maxPoints` is in both modes
// the ceiling of Heal and the divisor of the flash colour.
//
// ApplyDamage(attacker, damage, alternate):
//   - damage <= 0 throws "Damage points should be positive!" and changes nothing;
//   - a running flash tween is rewound to its start and stopped;
//   - a dead health takes no damage and raises nothing;
//   - points drop (below 0 too), PointsChanged is raised, LastAttacker is set;
//   - the lethal hit plays `_deathFeedback` (owner: this object, target: the attacker), raises
//     Died once, and kills the object: destroyed at once (death effect, `_alterDeathEffect` when
//     `alternate`), or with `_isGrayFadeout` greyed (every MeshRenderer and every material of
//     every FigureRenderer on the object and below, to GameplaySettings grayDeathColor over
//     grayDeathDuration), kept as a corpse for grayCorpseLifetime seconds of real time, shrunk to
//     0 in 0.3 s and then destroyed as above;
//   - a non-lethal hit creates `_hitEffect` (removed 1.5 s later), flashes the renderer's colour to
//     the gradient at points / `_maxPoints` in 0.1 s and back to `originalColor` in 0.05 s after
//     0.1 s (`blink`), plays `_hitFeedback` and raises Damaged(damage).
// Heal(points): points <= 0 throws "Heal points should be positive!"; otherwise points become
// min(points + heal, `_maxPoints`), but never less than before (in data mode `_maxPoints` may be
// below the points), and PointsChanged is raised (a dead health may be healed).
// SetMaxPoints(max, refill): max <= 0 throws "Max points should be positive!"; refill sets the
// points to MaxPoints (the data asset's value in data mode) and raises PointsChanged.
// Errors are std::invalid_argument carrying the message; state is left unchanged.
//
// Events fire inside the call that caused them (usually a contact in the physics step or an
// Update), subscribers in subscription order. Effects and tweens are linked to this object: once
// it is destroyed they stop touching it. Frame-loop thread only.

#include "combat/HealthData.h"
#include "feedbacks/ColorGradient.h"
#include "feedbacks/FeedbackPlayer.h"

#include "core/SmartScript.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace Quarn::Gameplay {

class Health : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

  float MaxPoints() const;
  void SetMaxPointsField(float maxPoints) { _maxPoints = maxPoints > 0 ? maxPoints : 1; }
  float CurrentPoints() const { return _currentPoints; }
  void SetCurrentPoints(float points);
  bool IsDead() const { return _currentPoints <= 0; }
  Engine::GameObject* LastAttacker() const { return _lastAttacker.Get(); }
  void SetLastAttacker(Engine::GameObject* attacker) { _lastAttacker = Engine::Ref<Engine::GameObject>(attacker); }
  // Who is credited with the hits: CreditNextHit names the source of the next ApplyDamage (the
  // squad member behind a bullet, say); CreditedTo is the source named for the last hit taken,
  // else that hit's attacker. Null once that object is gone.
  void CreditNextHit(Engine::GameObject* source) { _pendingCredit = Engine::Ref<Engine::GameObject>(source); }
  Engine::GameObject* CreditedTo() const { return _credit.Get(); }

  void ApplyDamage(Engine::GameObject* attacker, float damage, bool alternateEffect = false);
  void Heal(float points);
  void SetMaxPoints(float maxPoints, bool refill);

  Engine::Event<> Died;
  Engine::Event<float> Damaged;
  Engine::Event<> PointsChanged;

  // Edited fields, in their data order.
  ColorGradient gradient;
  Engine::Color originalColor;
  float _maxPoints = 0;
  Engine::AssetRef<HealthData> _healthData;
  Engine::Ref<Engine::MeshRenderer> _meshRenderer;
  Engine::AssetRef<Engine::ObjectTemplate> _hitEffect;
  Engine::AssetRef<Engine::ObjectTemplate> _deathEffect;
  Engine::AssetRef<Engine::ObjectTemplate> _alterDeathEffect;
  Engine::Ref<FeedbackPlayer> _hitFeedback;
  Engine::Ref<FeedbackPlayer> _deathFeedback;
  bool _isGrayFadeout = false;
  bool blink = true;
  bool isHealthDataMode = false;

  Engine::TweenHandle flashTween;

private:
  void Flash();
  void DieImmediately(bool alternateEffect);
  void DieGray(bool alternateEffect);
  void SpawnEffect(const Engine::ObjectTemplate* effect);

  Engine::Ref<Engine::GameObject> _lastAttacker;
  Engine::Ref<Engine::GameObject> _pendingCredit;
  Engine::Ref<Engine::GameObject> _credit;
  float _currentPoints = 0;
};

} // namespace Quarn::Gameplay
