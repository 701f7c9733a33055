#pragma once
// EnemySpawnPoint: a portal of a room, with its own health. It always belongs to a Room (the room
// among its parents subscribes to OnDie).
//
// When created it takes the Health and the Portal among its children (where the data did not set
// them) and listens to the Health's Died. Its death, in this order: OnDie(point) (the room
// forgets it); kRewardCount copies of GameplaySettings::RewardTemplate at the point, each
// initialised from there towards the squad formation; the portal breaks (Portal.h).
// A point without a Health logs one line naming it and never dies; one without a Portal throws
// enemies out with no feedback and has nothing to break.
//
// SpawnEnemy(enemy): plays the portal's spawn feedback (owner and target: the portal's
// transform), takes the enemy's agent off the mesh, and makes the enemy jump once (height
// kJumpHeight, kJumpDuration seconds, linear) to the point's position plus an offset whose x and z
// are each uniform in [-spawnRadius, spawnRadius]; the agent is switched on when it lands.
// OnDie fires inside the hit that killed the point. Frame-loop thread only.

#include "levels/Portal.h"

#include "combat/Health.h"
#include "enemies/EnemyComponent.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

class EnemySpawnPoint : public Quarn::Core::SmartScript {
public:
  static constexpr int kRewardCount = 30;
  static constexpr float kJumpHeight = 3.0f;
  static constexpr float kJumpDuration = 1.0f;

  float spawnRadius = 4;
  Engine::Ref<Quarn::Gameplay::Health> health;
  Engine::Ref<Portal> portal;

  Engine::Event<EnemySpawnPoint&> OnDie;

  void SpawnEnemy(EnemyComponent& enemy);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  void Die();
  void DropRewards();
};
