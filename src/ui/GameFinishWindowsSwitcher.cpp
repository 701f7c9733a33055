/*
 * Hides both finish windows on enabling and opens the matching one after a delay when the game is
 * won or lost. The two outcomes share one delayed call and differ in window and setting.
 */
#include "ui/GameFinishWindowsSwitcher.h"

#include "utilities/GameplaySugar.h"

#include "core/UISettings.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Quarn::UI {

namespace {

// Falls back to default-constructed settings while no instance exists, so the delays can be read
// at any time.
const Core::UISettings& Settings() {
  static const Core::UISettings defaults;
  const Core::UISettings* settings = Core::UISettings::Instance();
  return settings ? *settings : defaults;
}

} // namespace

void GameFinishWindowsSwitcher::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_winWindow", _winWindow);
  v.Field("_loseWindow", _loseWindow);
}

void GameFinishWindowsSwitcher::OnEnable() {
  GameStateMachineUser::OnEnable();
  if (Engine::GameObject* window = _winWindow.Get()) window->SetActive(false);
  if (Engine::GameObject* window = _loseWindow.Get()) window->SetActive(false);
}

void GameFinishWindowsSwitcher::OnGameWin() { ShowAfter(_winWindow, Settings().winWindowOpenDelay); }

void GameFinishWindowsSwitcher::OnGameLose() { ShowAfter(_loseWindow, Settings().loseWindowOpenDelay); }

void GameFinishWindowsSwitcher::ShowAfter(Engine::Ref<Engine::GameObject> window, float delay) {
  // The delayed call holds references instead of raw pointers, as the switcher or the window may
  // be destroyed before the delay ends.
  Engine::Ref<GameFinishWindowsSwitcher> self(this);
  Utilities::GameplaySugar::AfterCall(
      delay,
      [window] {
        if (Engine::GameObject* object = window.Get()) object->SetActive(true);
      },
      [self] { return self.Get() != nullptr; });
}

} // namespace Quarn::UI
