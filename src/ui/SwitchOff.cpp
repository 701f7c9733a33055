/*
 * Funnels the four game state callbacks into OffOn, which deactivates the object only for the
 * state chosen in _on.
 */
#include "ui/SwitchOff.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Quarn::UI {

namespace {
// The numbers must match the values of SwitchOff::GameState, because EnumEntries hands out this
// table for that type.
constexpr Engine::EnumEntry kStates[] = {{0, "Running"}, {1, "Win"}, {2, "Lose"}, {3, "GameFinish"}};
} // namespace

std::span<const Engine::EnumEntry> EnumEntries(SwitchOff::GameState) { return kStates; }

void SwitchOff::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_on", _on);
}

void SwitchOff::OffOn(GameState state) {
  if (state == _on && GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

} // namespace Quarn::UI
