/*
 * Offers development cheats as debug console buttons and as two keys, and applies them to whatever
 * CommonGameplayFacade returns at that moment. OnEnable hands the console the buttons and the
 * editable fields, OnDisable withdraws them, and Update polls the keys; both routes end in the
 * same private actions. An action looks its target up anew on each call and does nothing when that
 * is null.
 */
#include "device/CheatConsole.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quarn::Common {

namespace {
// Below the largest 64-bit integer, so the rounded amount always fits.
constexpr float kMostMoney = 9e18f;
} // namespace

void CheatConsole::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_money", _money);
  // Written as a negated range test so that NaN, which fails every comparison, is rejected as
  // well.
  if (!(_money >= 0 && _money <= kMostMoney)) v.Reject("_money", "an amount from 0 to 9e18");
  v.Field("_levelsPassed", _levelsPassed);
  if (_levelsPassed < 0) v.Reject("_levelsPassed", "a count 0 or more");
}

void CheatConsole::OnEnable() {
  Engine::DebugConsole* console = Engine::DebugConsole::Current();
  if (!console || !Engine::DebugConsole::DeveloperToolsEnabled()) return;
  // The actions hold a weak handle: the console may outlive this component.
  const Engine::Ref<CheatConsole> self(this);
  // Each returned closure copies the handle, so it stays usable after OnEnable returns; once the
  // component is gone, Get() gives null and a press does nothing.
  const auto bind = [self](void (CheatConsole::*action)()) {
    return [self, action] {
      if (CheatConsole* cheats = self.Get()) (cheats->*action)();
    };
  };
  console->AddButton(WinButton, bind(&CheatConsole::PushWin), this);
  console->AddButton(LoseButton, bind(&CheatConsole::PushLose), this);
  console->AddButton(ReloadButton, bind(&CheatConsole::ReloadLevel), this);
  console->AddButton(SetMoneyButton, bind(&CheatConsole::SetMoney), this);
  console->AddButton(SetLevelsButton, bind(&CheatConsole::LevelsPassed), this);
  console->AddComponentOptions(*this);
}

void CheatConsole::OnDisable() {
  // Runs without the developer tools check, whether or not OnEnable added anything.
  if (Engine::DebugConsole* console = Engine::DebugConsole::Current()) console->RemoveOwned(*this);
}

void CheatConsole::Update() {
  Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (!input || !Engine::DebugConsole::DeveloperToolsEnabled()) return;
  if (input->KeyPressed(Engine::Key::Space)) PushWin();
  if (input->KeyPressed(Engine::Key::R)) ReloadLevel();
}

void CheatConsole::SetMoney() {
  Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db();
  if (!db) return;
  // Edited live through the console, which does not reject: keep the amount in range here too.
  const double rounded = std::round(std::clamp(static_cast<double>(_money), 0.0, static_cast<double>(kMostMoney)));
  // The clamp comes before the rounding and the cast: -5 gives 0, 2.5 gives 3, and 1e19 is held at
  // the limit, since casting a value beyond the integer's range is undefined.
  db->Money.SetValue(static_cast<std::int64_t>(rounded));
  Engine::Log::Info("CheatConsole: money set to " + std::to_string(db->Money.Value()));
}

void CheatConsole::LevelsPassed() {
  Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db();
  if (!db) return;
  // A console edit can leave a negative count here despite the check in VisitFields; -3 is stored
  // as 0.
  db->PassedLevels.SetValue(std::max(_levelsPassed, 0));
  Engine::Log::Info("CheatConsole: passed levels set to " + std::to_string(db->PassedLevels.Value()));
}

void CheatConsole::PushWin() {
  // Without a state machine the request is dropped, not kept for later.
  if (Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine()) machine->Push<Core::WinState>();
}

void CheatConsole::PushLose() {
  if (Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine()) machine->Push<Core::LoseState>();
}

void CheatConsole::ReloadLevel() {
  if (Core::SceneLoader* loader = Core::CommonGameplayFacade::_sceneLoader()) loader->ReloadCurrentScene();
}

} // namespace Quarn::Common
