#pragma once
// EnemyComponent: an enemy that runs straight at one squad member, hits it at a fixed rate when
// close, dies when its Health runs out (dropping a reward now and then) and dies with every other
// enemy when the level is won.
//
// GetHit(damage, source) is how weapons hurt it: ignored once dead, otherwise the damage goes to
// its own Health with its own object as the attacker and the alternate death effect, crediting
// `source` (the member that fired; Health::CreditedTo).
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

class EnemyComponent : public Quarn::Core::Unit {
public:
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

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};
