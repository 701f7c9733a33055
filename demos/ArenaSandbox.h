#pragma once
// Components of the `arena` scene (data/scenes/arena.json): a squad with one member of each
// weapon kind fighting 40 enemies and 5 bomb enemies on a baked mesh among a few rocks.
//   ArenaTally        writes the fight into the run summary after every frame: "kills" and
//                     "kills.<Kind>" (credited through Health::CreditedTo to the member whose
//                     shot made the lethal hit; every kind in the squad starts at 0),
//                     "enemiesAlive", "coinsDropped", "coinsPicked", "money", "membersAlive"
//   ArenaFuses        lights the bomb enemies: a bomb without a target that comes within
//                     `_fuseRange` of the squad's leader targets it, and so explodes on its next
//                     frame (levels leave this to their rooms)
// (its HUD's kill and enemies-left labels are the game's own, enemies/EnemyCountLabels.h)
// Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <unordered_set>
#include <vector>

class EnemyComponent;
namespace Quarn::Gameplay {
class Coin;
}

class ArenaTally : public Engine::Component {
public:
  void Start() override;
  void LateUpdate() override;

  int Kills() const { return _kills; }
  int EnemiesAlive() const;
  // The tally of the scene, or null.
  static ArenaTally* Of(const Engine::Scene& scene);

private:
  void Watch(EnemyComponent& enemy);
  void CountCoins();

  struct SeenCoin {
    Engine::Ref<Quarn::Gameplay::Coin> coin;
    const Quarn::Gameplay::Coin* address = nullptr;
    bool picked = false;
  };

  std::vector<Engine::Ref<EnemyComponent>> _enemies;
  std::vector<SeenCoin> _coins; // coins alive, each counted once as dropped and once as picked
  std::unordered_set<const Quarn::Gameplay::Coin*> _seen;
  int _kills = 0;
  int _coinsDropped = 0;
  int _coinsPicked = 0;
};

class ArenaFuses : public Engine::Component {
public:
  float _fuseRange = 1.6f;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};

void RegisterArenaSandboxTypes();
