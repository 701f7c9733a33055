#pragma once
// Components shared by the small level scenes (waves, rooms, boss, extraction).
//   LevelTally  writes how the level went into the run summary after every frame:
//               "endSeconds"      game seconds from the first frame to the win or loss (-1 before)
//               "enemiesSpawned"  enemies that appeared after the first frame (waves, portals)
//               "enemiesKilled"   enemies that died, placed or spawned
//               "roomsFinished", "doorsOpened", "keysHeld"
//               (the app writes "state" itself).
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include "engine/scene/Ref.h"

#include <unordered_set>
#include <vector>

class EnemyComponent;

class LevelTally : public Quarn::Core::GameStateMachineUser {
public:
  void Start() override;
  void LateUpdate() override;
  void OnGameFinish() override;

  int EnemiesSpawned() const { return _spawned; }
  int EnemiesKilled() const { return _killed; }
  // The tally of the scene, or null.
  static LevelTally* Of(const Engine::Scene& scene);

private:
  void LookForNewEnemies(bool spawned);
  void Write();

  struct SeenEnemy {
    Engine::Ref<EnemyComponent> enemy;
    const EnemyComponent* address = nullptr;
  };

  std::vector<SeenEnemy> _enemies; // enemies alive, each counted once
  std::unordered_set<const EnemyComponent*> _seen;
  double _startedAt = 0;
  double _endSeconds = -1;
  int _spawned = 0;
  int _killed = 0;
};

void RegisterLevelSandboxTypes();
