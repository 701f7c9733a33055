#pragma once
// BombEnemy: an enemy that follows the squad along navigation paths and explodes.
//
// While the level is held the bomb stands (its agent stopped, its timer not run): it neither
// follows, nor is removed, nor explodes; its agent moves again when the level runs.
// Every frame (Update), unless dead or unusable: on frames whose number is a whole multiple of
// `refreshNavMeshFrames` the agent's destination becomes the squad formation's position, and a
// bomb farther than GameplaySettings::enemyDespawnDistance from it is removed with DespawnEnemy
// (no Died, no reward). Then, with a target and the game time at `attackTimer` or later, it
// explodes; only rooms give bombs a target and nothing advances a bomb's timer, so a bomb with a
// target explodes on its next frame.
// Die (replaces the base's; no kill counter, death clip or delayed removal): a copy of
// `powerUpTemplate` at the bomb, its Pickable initialised (origin: the bomb, destination: the
// formation); `deathReward` money (rounded to a whole amount); then Explode.
// Explode, in this order: dead, the agent stopped, cleared and disabled, the bar hidden, the
// collider off; a light haptic; Died(bomb); every collider `bombOverlap` touches now (cast
// again) has its Health hurt by `damage` (the bomb as attacker, alternate death effect); an
// effect from the pool of GameplaySettings::explosionVFX at the bomb and explosionClip on the
// shared audio source; the object destroyed at the end of the frame.
// Frame-loop thread only.

#include "enemies/EnemyComponent.h"

#include "utilities/SexyOverlap.h"

#include "engine/scene/Ref.h"

class BombEnemy : public EnemyComponent {
public:
  Engine::Ref<Quarn::Utilities::SexyOverlap> bombOverlap;

  void Die() override;
  void Explode();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};
