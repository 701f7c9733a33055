/*
 * Runs a small shooting range: a turret fires pooled projectiles at living targets, and a tally
 * turns the resulting health events and crate movement into figures in the run report. The turret
 * picks a target, then a kind, then launches; it learns nothing of the outcome, which reaches the
 * tally through the Health events. Shots are reported by the turret itself, but the tally's Start
 * resets that key, so it has to run before the first shot.
 */
#include "demos/CombatSandbox.h"

#include "ammo/Projectile.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "pools/PoolHub.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

void CombatTurret::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_kinds", _kinds);
  v.Field("_targets", _targets);
  v.Field("_muzzle", _muzzle);
  v.Field("_interval", _interval);
  v.Field("_firstShot", _firstShot);
}

Engine::GameObject* CombatTurret::NextTarget() {
  // Makes at most one full round, so it ends when no target is alive. The counter moves past
  // skipped candidates too, and the next call resumes after the one returned: with 3 targets and a
  // counter of 4, index 1 is tried first.
  for (std::size_t tried = 0; tried < _targets.size(); ++tried) {
    Engine::GameObject* candidate = _targets[_nextTarget % _targets.size()].Get();
    ++_nextTarget;
    if (!candidate || candidate->IsDestroyPending()) continue;
    // An object without Health is never chosen.
    const auto* health = candidate->GetComponent<Quarn::Gameplay::Health>();
    if (health && !health->IsDead()) return candidate;
  }
  return nullptr;
}

void CombatTurret::Update() {
  if (_kinds.empty() || _targets.empty()) return;
  const double now = Engine::Time::Now();
  // A negative time means not yet scheduled. The first delay runs from the first update that has
  // kinds and targets: at time 2 with a delay of 0.5, the shot is due at 2.5.
  if (_nextShotTime < 0) _nextShotTime = now + _firstShot;
  if (now < _nextShotTime) return;
  // Set from the current time, so a slow frame delays later shots instead of causing a burst. It
  // is also set before the search, so finding no target costs a full interval.
  _nextShotTime = now + _interval;
  Engine::GameObject* target = NextTarget();
  if (!target) return;
  const ProjectileStats* stats = _kinds[_nextKind % _kinds.size()].Get();
  // The turn passes on even if this kind is null, otherwise one empty entry would block the rest.
  ++_nextKind;
  if (stats) Fire(*stats, *target);
}

void CombatTurret::Fire(const ProjectileStats& stats, Engine::GameObject& target) {
  Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub();
  if (!hub) return;
  Engine::Transform& muzzle = _muzzle.Get() ? _muzzle.Get()->GetTransform() : GetTransform();
  // Turn towards the target first, so that forward-line kinds fly at it too.
  glm::vec3 toTarget = target.GetTransform().Position() - GetTransform().Position();
  // Dropping the height keeps the turret upright; the length check below avoids normalizing a zero
  // vector when the target is directly above or below.
  toTarget.y = 0;
  if (glm::length(toTarget) > 1e-4f) GetTransform().SetForward(glm::normalize(toTarget));

  Engine::GameObject* object = hub->Spawn(stats.PoolType(), muzzle.Position());
  Projectile* projectile = object ? object->GetComponent<Projectile>() : nullptr;
  if (!projectile) {
    Engine::Log::Error("CombatTurret: the pool of " + stats.PoolTypePath + " gave no projectile");
    return;
  }
  projectile->SubscribeProjectile();
  // Placement must come before InitProjectile, which throws the projectile.
  object->GetTransform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
  projectile->InitProjectile(&target.GetTransform(), stats.Damage, muzzle.Forward());
  object->GetTransform().SetParent(nullptr, true);
  ++_shots;
  Engine::RunReport::Add("shots", 1);
}

void CombatTally::VisitFields(Engine::FieldVisitor& v) { v.Field("_crates", _crates); }

void CombatTally::Start() {
  Engine::RunReport::Set("hits", 0.0);
  Engine::RunReport::Set("deaths", 0.0);
  Engine::RunReport::Set("shots", 0.0);
  for (Quarn::Gameplay::Health* health : GetScene().FindAll<Quarn::Gameplay::Health>()) {
    health->Damaged.Subscribe(*this, [this](float) {
      ++_hits;
      Engine::RunReport::Add("hits", 1);
    });
    health->Died.Subscribe(*this, [this] {
      // A death counts as a hit as well: two Damaged events and one Died give 3 hits and 1 death.
      ++_hits;
      ++_deaths;
      Engine::RunReport::Add("hits", 1);
      Engine::RunReport::Add("deaths", 1);
    });
  }
  // A missing crate still gets an entry, which keeps both lists on the same index.
  for (const auto& crate : _crates)
    _crateStarts.push_back(crate.Get() ? crate.Get()->GetTransform().Position() : glm::vec3(0));
}

// Recounted from the start positions on every call, so a crate that returns or is destroyed drops
// out of the figure.
void CombatTally::LateUpdate() {
  int knocked = 0;
  for (std::size_t i = 0; i < _crates.size() && i < _crateStarts.size(); ++i)
    if (Engine::GameObject* crate = _crates[i].Get())
      if (glm::distance(crate->GetTransform().Position(), _crateStarts[i]) > 0.5f) ++knocked;
  Engine::RunReport::Set("cratesKnocked", static_cast<double>(knocked));
}

void CombatSandboxSettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_enemyLayer", _enemyLayer);
  v.Field("_grayDeathColor", _grayDeathColor);
  v.Field("_grayDeathDuration", _grayDeathDuration);
  v.Field("_grayCorpseLifetime", _grayCorpseLifetime);
}

// Overwrites four fields of the settings object that other code reads through Instance; with no
// settings loaded it does nothing.
void CombatSandboxSettings::Awake() {
  auto* settings = Quarn::Core::GameplaySettings::Instance();
  if (!settings) return;
  settings->EnemyLayer = _enemyLayer;
  settings->grayDeathColor = _grayDeathColor;
  settings->grayDeathDuration = _grayDeathDuration;
  settings->grayCorpseLifetime = _grayCorpseLifetime;
}
