#pragma once
// EnemyComponent: an enemy that runs straight at one squad member, hits it at a fixed rate when
// close, dies when its Health runs out (dropping a reward now and then) and dies with every other
// enemy when the level is won.
//
// Creation (Awake), in this order: CoreSettings::useStickmans on shows `stickman` and hides
// `capsule` (off: the reverse); the relay, Health, NavMeshAgent and CapsuleCollider are taken from
// the own object and the Animator and CharacterCanvas from the active children, where the data did
// not set them; UnarmedIdle plays (when there is an Animator) and the agent's speed becomes
// `speed`; Die is subscribed to the Health's Died and to the state machine's WinState (skipped for
// an enemy already dead, so a death is never counted twice). An enemy without its Health, agent,
// collider or animation set logs one line naming it and the field ("EnemyComponent on 'Enemy 3':
// health: expected a Health on the object, found none; the enemy stands still"); without one of
// the first three it never moves nor hits (IsUsable() false), without clips it plays none.
//
// While the level is held (GameStateMachine::LevelHeld: the start menu, a pause, a finish) an
// enemy neither looks for a target, nor steps, nor hits: its agent is stopped and it stands in its
// idle clip (an enemy that was running at a target plays UnarmedIdle at once, and UnarmedRun again
// when the level runs).
// Every frame (Update), unless dead or unusable: without a live target it takes the squad's first
// member once the straight-line distance to it is at most GameplaySettings::findRange (no member:
// it stands); with one, in the same frame, it steps straight at it (unit direction x agent speed x
// frame time, through NavMeshAgent::Move, only while the agent is on the mesh), looks at the
// target's position at its own height, and when closer than half the length of its local scale
// and the game time has reached `attackTimer`, hurts the target's Health by `damage` (own object
// as attacker, alternate death effect) and sets `attackTimer` = now + `attackRate`.
//
// Die, in this order: Died(enemy); the settings' kill counter (SpawnCoinAfterEnemyKilled) decides
// whether SpawnReward runs; dead, the agent stopped, its path cleared and disabled; the health
// bar's object hidden, the collider disabled; root motion on and Death played; a hard haptic; the
// object destroyed kDeathRemoveDelay seconds later (scaled time).
// SpawnReward: one copy of GameplaySettings::RewardTemplate at the enemy, its Collectable
// initialised (origin: the enemy, destination: the squad formation); another while the pass
// counter (0, 1, ...) is below a whole number drawn anew each pass, uniformly from 1 up to but not
// including ParticlesOnReward (so at least one; with 4 a second in 2 of 3, a third in 1 of 3 after
// that). A missing template or one without a Collectable is one error line, and nothing drops.
// SetHealth(m): the canvas's bar is given the Health, then the maximum becomes MaxPoints x m cut
// towards zero, refilled; a product below 1 throws the Health's "Max points should be positive!".
// GetHit(damage, source) is how weapons hurt it: ignored once dead, otherwise the damage goes to
// its own Health with its own object as the attacker and the alternate death effect, crediting
// `source` (the member that fired; Health::CreditedTo).
// DespawnEnemy: dead, and the object destroyed at the end of the frame; no event, no reward.
//
// Died is raised inside the call that killed the enemy (a contact, an Update, a state push).
// Frame-loop thread only.

#include "combat/Health.h"
#include "combat/HealthBar.h"
#include "core/Unit.h"
#include "squad/Animations.h"
#include "squad/CharacterCanvas.h"
#include "squad/SquadMember.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

class EnemyComponent : public Quarn::Core::Unit {
public:
  static constexpr float kRunFade = 0.4f;
  static constexpr float kDeathRemoveDelay = 3.0f;

  // Edited and looked-up fields, in their data order.
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> triggerEnterComponent;
  Engine::Ref<Quarn::Gameplay::Health> health;
  float speed = 10;
  float deathReward = 1;
  int refreshNavMeshFrames = 4;
  Engine::AssetRef<Animations> animations;
  float attackRate = 1;
  float damage = 1;
  Engine::AssetRef<Engine::ObjectTemplate> powerUpTemplate;
  Engine::Ref<Engine::GameObject> capsule;
  Engine::Ref<Engine::GameObject> stickman;
  float attackTimer = 0;
  Engine::Ref<Engine::NavMeshAgent> navMesh;
  Engine::Ref<CharacterCanvas> canvas;
  Engine::Ref<Engine::Animator> clipPlayer;
  Engine::Ref<Engine::CapsuleCollider> collider;
  Engine::Ref<SquadMember> currentTarget;
  bool isDead = false;

  Engine::Event<EnemyComponent&> Died;

  void SetTarget(SquadMember* member);
  void SetSpeed(float multiplier);
  void SetHealth(float multiplier);
  void GetHit(float damage, Engine::GameObject* source = nullptr);
  virtual void Die();
  void SpawnReward();
  void DespawnEnemy();
  bool IsDead() const { return isDead; }
  // False when the Health, the agent or the collider is missing: the enemy stands still.
  bool IsUsable() const { return _usable; }
  // The squad formation's position (the squad's own when it has no formation); false without a squad.
  static bool FormationPosition(glm::vec3& out);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

protected:
  // Called every Update: true while the level is held (the agent stopped and the idle clip shown),
  // false otherwise (the agent free and the run clip back on the first free frame when there is a
  // target).
  bool Held();
  // Dead, with the agent stopped, cleared and disabled, the bar hidden and the collider off.
  void StopAndHide();

private:
  void LookUp();
  void Chase(SquadMember& target);
  void DieOnce();

  bool _usable = false;
  bool _held = false;
};
