#pragma once
// UnitHasher: an up-to-date list of the scene's Enemy units, found through FindLazy.
// The list is taken again when created, when enabled, on the first frame and every frame; each
// read of Enemies() drops units destroyed since (ones created since appear at the next refresh).
// It replaces the enable reaction of GameStateMachineUser, so none of its state hooks is bound.

#include "core/GameStateMachineUser.h"
#include "core/ILazy.h"
#include "core/Unit.h"

#include "engine/scene/Ref.h"

#include <vector>

namespace Quarn::Core {

class UnitHasher : public GameStateMachineUser, public ILazy {
public:
  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

  // Live enemies of the last refresh, in scene order. Pointers valid for the calling scope.
  std::vector<Enemy*> Enemies() const;
  void SetEnemies(const std::vector<Enemy*>& enemies);

private:
  void Refresh();
  std::vector<Engine::Ref<Enemy>> _enemies;
};

} // namespace Quarn::Core
