#include "levels/EnemySpawnPoint.h"

#include "collectables/Collectable.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "squad/SquadComponent.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Facade = Quarn::Core::CommonGameplayFacade;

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
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const Engine::ObjectTemplate* reward = settings ? settings->RewardTemplate.Get() : nullptr;
  if (!reward) {
    Engine::Log::Error("GameplaySettings: RewardTemplate: expected a collectable template, found none; '" + Name() +
                       "' drops no reward");
    return;
  }
  const glm::vec3 origin = GetTransform().Position();
  glm::vec3 destination = origin;
  if (const SquadComponent* squad = Facade::_squad())
    destination =
        squad->_formation.Get() ? squad->_formation.Get()->GetTransform().Position() : squad->GetTransform().Position();
  for (int i = 0; i < kRewardCount; ++i) {
    Engine::GameObject* drop = Engine::Instantiate(*reward, origin, glm::quat(1, 0, 0, 0));
    if (!drop) return;
    if (auto* collectable = drop->GetComponent<Quarn::Gameplay::Collectable>()) collectable->Init(origin, destination);
  }
}

void EnemySpawnPoint::SpawnEnemy(EnemyComponent& enemy) {
  if (Portal* look = portal.Get())
    if (Quarn::FeedbackPlayer* feedback = look->spawnEnemyFeedback.Get())
      feedback->Play(&look->GetTransform(), &look->GetTransform());
  Engine::NavMeshAgent* agent = enemy.navMesh.Get();
  if (agent) agent->SetEnabled(false);
  const glm::vec3 landing =
      GetTransform().Position() + glm::vec3(Quarn::Utilities::QMath::RandomByAmplitude(spawnRadius), 0,
                                            Quarn::Utilities::QMath::RandomByAmplitude(spawnRadius));
  const Engine::Ref<Engine::NavMeshAgent> landed(agent);
  Engine::DoJump(enemy.GetTransform(), landing, kJumpHeight, 1, kJumpDuration)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([landed] {
        if (Engine::NavMeshAgent* back = landed.Get()) back->SetEnabled(true);
      });
}
