#pragma once
// CheatConsole: development cheats of a level. Every frame, space pushes a win and R reloads the
// current scene through the scene loader (both in one frame: the win first). The state machine's
// rules hold: a win after a win or after a loss is refused and logged there. `_money` and
// `_levelsPassed` are written into the progression database by the console's buttons "Set money"
// and "Set passed levels", next to "Win", "Lose" and "Reload level"; while the component is enabled
// its fields are an option container of the debug console, so a developer edits the amount there
// and presses the button. Placing it in a scene is a level-design choice.
// Cheats are developer tools (Engine::DebugConsole::DeveloperToolsEnabled: a debug build, or the
// game run with --debug-tools): without them the keys do nothing and no button or option of the
// cheats reaches the console, so a player's space bar wins nothing. Frame-loop thread only.

#include "core/SmartScript.h"

namespace Quarn::Common {

class CheatConsole : public Core::SmartScript {
public:
  static constexpr const char* WinButton = "Win";
  static constexpr const char* LoseButton = "Lose";
  static constexpr const char* ReloadButton = "Reload level";
  static constexpr const char* SetMoneyButton = "Set money";
  static constexpr const char* SetLevelsButton = "Set passed levels";

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float _money = 0;
  int _levelsPassed = 0;

private:
  // Money = _money (whole coins, rounded to the nearest).
  void SetMoney();
  void LevelsPassed();
  void PushWin();
  void PushLose();
  void ReloadLevel();
};

} // namespace Quarn::Common
