/*
 * Gives each game state callback its own list of objects and switches that list through delayed
 * calls. Show picks the delay per object, so members of one list can switch at different times.
 */
#include "ui/SetActivityOnGameState.h"

#include "ui/Window.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Quarn::UI {

void SetActivityOnGameState::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_toggleToActive", _toggleToActive);
  v.Field("_delay", _delay);
  if (_delay < 0) v.Reject("_delay", "seconds, 0 or more");
  v.Field("_onRunning", _onRunning);
  v.Field("_onWin", _onWin);
  v.Field("_onLose", _onLose);
  v.Field("_onGameFinish", _onGameFinish);
}

void SetActivityOnGameState::Show(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
  for (const Engine::Ref<Engine::GameObject>& object : objects) {
    Engine::GameObject* target = object.Get();
    if (!target) continue;
    const Window* window = target->GetComponent<Window>();
    // A Window's delay replaces _delay instead of adding to it, also when switching off: 0.5 on
    // the window and 2 here give 0.5.
    const float delay = window ? window->OpenDelay() : _delay;
    if (_toggleToActive)
      Utilities::GameplaySugar::On(object, delay);
    else
      Utilities::GameplaySugar::Off(object, delay);
  }
}

} // namespace Quarn::UI
