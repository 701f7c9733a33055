#pragma once
// GameFinishWindowsSwitcher: opens the finish windows. When enabled it hides both windows; on the
// win state the win window is shown UISettings::winWindowOpenDelay seconds later, on the lose
// state the lose window after loseWindowOpenDelay (real time, so a time scale of 0 does not hold
// them back; a delay of 0 opens at once). A window whose switcher is gone by then stays hidden.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Quarn::UI {

class GameFinishWindowsSwitcher : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnGameWin() override;
  void OnGameLose() override;

private:
  void ShowAfter(Engine::Ref<Engine::GameObject> window, float delay);

  Engine::Ref<Engine::GameObject> _winWindow;
  Engine::Ref<Engine::GameObject> _loseWindow;
};

} // namespace Quarn::UI
