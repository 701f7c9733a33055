#include "enemies/EnemyComponent.h"

#include "engine/scene/FieldVisitor.h"

void EnemyComponent::VisitFields(Engine::FieldVisitor& v) {
  v.Field("triggerEnterComponent", triggerEnterComponent);
  v.Field("health", health);
  v.Field("speed", speed);
  v.Field("deathReward", deathReward);
  v.Field("refreshNavMeshFrames", refreshNavMeshFrames);
  v.Field("animations", animations);
  v.Field("attackRate", attackRate);
  v.Field("damage", damage);
  v.Field("powerUpTemplate", powerUpTemplate);
  v.Field("capsule", capsule);
  v.Field("stickman", stickman);
  v.Field("attackTimer", attackTimer);
  v.Field("navMesh", navMesh);
  v.Field("canvas", canvas);
  v.Field("clipPlayer", clipPlayer);
  v.Field("collider", collider);
  v.Field("currentTarget", currentTarget);
  v.Field("isDead", isDead);
}

void EnemyComponent::Awake() {
  if (!health.Get()) health = Engine::Ref<Quarn::Gameplay::Health>(GetComponent<Quarn::Gameplay::Health>());
}

void EnemyComponent::Update() {}

void EnemyComponent::SetTarget(SquadMember* member) {
  if (member) currentTarget = Engine::Ref<SquadMember>(member);
}

void EnemyComponent::SetSpeed(float multiplier) {
  if (Engine::NavMeshAgent* agent = navMesh.Get()) agent->SetSpeed(speed * multiplier);
}

void EnemyComponent::SetHealth(float multiplier) { (void)multiplier; }

void EnemyComponent::GetHit(float amount, Engine::GameObject* source) {
  if (isDead) return;
  Quarn::Gameplay::Health* own = health.Get();
  if (!own) return;
  own->CreditNextHit(source);
  own->ApplyDamage(&GetGameObject(), amount, true);
}

void EnemyComponent::Die() { isDead = true; }

void EnemyComponent::SpawnReward() {}

void EnemyComponent::DespawnEnemy() {
  isDead = true;
  Engine::Destroy(GetGameObject());
}
