#pragma once
// GameProgress: the level's experience. Every crate the store picks up from the ground is one
// point; when enough points have been gathered since the last level-up and the store carries
// more than LevelUpStock crates, a level-up is announced. One per level scene.
//
// When created (Awake) it becomes the facade's game progress (_gameProgress()), its first level
// asset becomes the facade's current level (_levelSO()), and ProjectilePick is subscribed to the
// scene store's OnPickedProjectile; a store not found then is looked for again on the first frame.
// Crates the store gets from an upgrade raise no pick-up event, so they never count.
//
// ProjectilePick (once per crate picked up, inside the store's Update):
//   totalXP += 1, levelUpXP += 1; then, when levelUpXP >= baseXPToLevelUp of levels[0] and the
//   store holds more than LevelUpStock crates (counted with this one), OnLevelUp(level) with
//   level = trunc(totalXP / baseXPToLevelUp) and levelUpXP = 0. A level-up held back by a small
//   stock therefore happens at the first later pick-up with enough crates carried. Every level-up
//   needs the same number of crates; the level asset's growth value is not read.
// Without a level asset it logs one error when created and never levels up.
// Frame-loop thread only.

#include "levels/LevelSO.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <vector>

class Storage;

class GameProgress : public Quarn::Core::SmartScript {
public:
  // Crates the store must carry, strictly more than this, for a level-up to be announced.
  static constexpr int LevelUpStock = 20;

  std::vector<LevelRef> levels; // only the first is used
  int totalXP = 0;
  int levelUpXP = 0;
  // Raised with the level number reached; the upgrade handle listens.
  Engine::Event<int> OnLevelUp;

  // The level asset in use (levels[0]), or null.
  const LevelSO* Level() const { return levels.empty() ? nullptr : levels.front().Get(); }
  void ProjectilePick();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

private:
  void BindStorage();

  Engine::Ref<Storage> _boundStorage;
};

namespace Quarn::Core::CommonGameplayFacade {
// Stored by the game progress when created; otherwise the scene's first one, or null.
GameProgress* _gameProgress();
// The level asset of the scene's game progress, or null.
const LevelSO* _levelSO();
} // namespace Quarn::Core::CommonGameplayFacade
