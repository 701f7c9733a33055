#pragma once
// HUD labels counting the scene's enemies, redrawn every frame:
//   KillCountLabel    enemies that died since the label's first frame, placed or spawned
//   EnemiesLeftLabel  enemies in the scene that are not dead
// Each label looks for new enemies (waves, portals, rooms) as it redraws, so an enemy counts once
// it has been in the scene at one redraw; one spawned and killed between two redraws is missed.
// They live with the enemies rather than in ui/ because the EnemyComponent they watch is above
// the UI kit. Frame-loop thread only.

#include "ui/LabelBase.h"

#include "engine/scene/Ref.h"

#include <string>
#include <unordered_set>
#include <vector>

class EnemyComponent;

// The enemies of a scene as a label sees them: each one subscribed once, its death counted.
class SceneEnemies {
public:
  // Forgets the enemies that are gone and subscribes `owner` to the deaths of the new ones;
  // returns how many were new.
  int Refresh(Engine::Component& owner);
  int Kills() const { return _kills; }
  int Alive() const;

private:
  struct Seen {
    Engine::Ref<EnemyComponent> enemy;
    const EnemyComponent* address = nullptr;
  };
  std::vector<Seen> _enemies;
  std::unordered_set<const EnemyComponent*> _seen; // addresses may be reused once an enemy is gone
  int _kills = 0;
};

class KillCountLabel : public Quarn::UI::LabelBase {
public:
  std::string GetText() override;

private:
  SceneEnemies _enemies;
};

class EnemiesLeftLabel : public Quarn::UI::LabelBase {
public:
  std::string GetText() override;

private:
  SceneEnemies _enemies;
};
