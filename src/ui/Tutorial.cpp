/*
 * Polls input each frame until something is held, then pushes the running state and destroys the
 * overlay.
 */
#include "ui/Tutorial.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "utilities/QInput.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quarn::UI {

void Tutorial::Update() {
  if (_started) return;
  if (!Utilities::QInput::IsAnyKeyPressing() && !Utilities::QInput::IsMousePressing()) return;
  _started = true;
  // With no state machine the push is skipped, but the overlay still goes.
  if (Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine())
    machine->Push<Core::RunningState>();
  Engine::Destroy(GetGameObject());
}

} // namespace Quarn::UI
