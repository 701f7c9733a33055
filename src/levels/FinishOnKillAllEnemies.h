#pragma once
// FinishOnKillAllEnemies: wins the level when a group of enemies is dead. The group is every
// EnemyComponent among this object's active children on its first frame (Start); each one's Died
// takes it off the list, and the death that empties the list pushes the won state 1 s later in
// real time (not slowed by the game's time scale). Enemies outside its children do not count. A
// push the state machine refuses (a win after a loss) changes nothing.
// A group with no enemy on its first frame is one error line naming the object and the field;
// it never wins. Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <vector>

class EnemyComponent;

class FinishOnKillAllEnemies : public Engine::Component {
public:
  static constexpr float kWinDelay = 1.0f; // real seconds

  const std::vector<Engine::Ref<EnemyComponent>>& Enemies() const { return enemies; }

  void Start() override;

private:
  void Remove(EnemyComponent& enemy);
  Engine::Routine WinLater();

  std::vector<Engine::Ref<EnemyComponent>> enemies;
};
