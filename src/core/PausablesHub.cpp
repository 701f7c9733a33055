/*
 * Adds members to the hub's list and prunes it. The list is static, so every hub instance fills
 * and cleans the same entries.
 */
#include "core/PausablesHub.h"

#include "core/LazySugar.h"
#include "core/PausablesMember.h"

#include <algorithm>

namespace Quarn::Core {

void PausablesHub::OnEnable() {
  GameStateMachine* machine = LazySugar::FindLazy<GameStateMachine>();
  _gameStateMachine = Engine::Ref<GameStateMachine>(machine);
  if (!machine) return;
  // The callback captures a handle instead of this, so a call after the hub is destroyed does
  // nothing.
  Engine::Ref<PausablesHub> self(this);
  machine->On<GameState>(
      [self] {
        if (PausablesHub* hub = self.Get()) hub->UpdateStep();
      },
      &GetGameObject());
}

void PausablesHub::AddPausable(PausablesMember& newPausable) { _pausables.emplace_back(newPausable); }

void PausablesHub::UpdateStep() {
  // A member is dropped as soon as its destruction, or its object's, is pending, even while its
  // handle still resolves.
  std::erase_if(_pausables, [](const Engine::Ref<PausablesMember>& member) {
    const PausablesMember* live = member.Get();
    return !live || live->IsDestroyPending() || live->GetGameObject().IsDestroyPending();
  });
}

} // namespace Quarn::Core
