/*
 * Runs a destructible portal that throws enemies into a room and pays out rewards when it dies.
 * Awake ties the health's death event to Die, which tells listeners, drops the rewards and breaks
 * the portal. SpawnEnemy is separate from that path: it takes an enemy that already exists and
 * moves it to a landing spot by a tween.
 */
#include "levels/EnemySpawnPoint.h"

#include "enemies/RewardDrop.h"

#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void EnemySpawnPoint::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("spawnRadius", spawnRadius);
  if (spawnRadius < 0) v.Reject("spawnRadius", "a radius of 0 or more");
  v.Field("health", health);
  v.Field("portal", portal);
}

void EnemySpawnPoint::Awake() {
  if (!health) health = Engine::Ref<Quarn::Gameplay::Health>(ChildrenGet<Quarn::Gameplay::Health>());
  if (!portal) portal = Engine::Ref<Portal>(ChildrenGet<Portal>());
  if (Quarn::Gameplay::Health* own = health.Get())
    own->Died.Subscribe(*this, [this] { Die(); });
  else
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': health: expected a Health among its children, found none; the portal cannot be destroyed");
}

void EnemySpawnPoint::Die() {
  OnDie.Invoke(*this);
  DropRewards();
  if (Portal* look = portal.Get()) look->Break();
}

void EnemySpawnPoint::DropRewards() {
  const glm::vec3 origin = GetTransform().Position();
  // Starts as the origin, which remains the target if the formation call leaves it unchanged.
  glm::vec3 destination = origin;
  EnemyComponent::FormationPosition(destination);
  RewardDrop drop(origin, destination, Name());
  // The first failed drop ends the loop, so fewer than kRewardCount rewards may appear.
  for (int i = 0; i < kRewardCount; ++i)
    if (!drop.DropOne()) return;
}

void EnemySpawnPoint::SpawnEnemy(EnemyComponent& enemy) {
  if (Portal* look = portal.Get())
    if (Quarn::FeedbackPlayer* feedback = look->spawnEnemyFeedback.Get())
      feedback->Play(&look->GetTransform(), &look->GetTransform());
  Engine::NavMeshAgent* agent = enemy.navMesh.Get();
  // The agent is off during the jump so that it does not compete with the tween for the enemy's
  // position.
  if (agent) agent->SetEnabled(false);
  // The offsets are independent, so the landing area is a square: with radius 4 a corner lies
  // about 5.66 away. Height stays that of the point.
  const glm::vec3 landing =
      GetTransform().Position() + glm::vec3(Quarn::Utilities::QMath::RandomByAmplitude(spawnRadius), 0,
                                            Quarn::Utilities::QMath::RandomByAmplitude(spawnRadius));
  // The enemy may be destroyed in mid-air; the Ref lets the completion callback notice that and do
  // nothing.
  const Engine::Ref<Engine::NavMeshAgent> landed(agent);
  Engine::DoJump(enemy.GetTransform(), landing, kJumpHeight, 1, kJumpDuration)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([landed] {
        if (Engine::NavMeshAgent* back = landed.Get()) back->SetEnabled(true);
      });
}
