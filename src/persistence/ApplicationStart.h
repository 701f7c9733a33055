#pragma once
// The start-up steps of the game's persistence, installed once on the application's Runtime:
//   - at Install, before any scene has read the money: the reward a win left unclaimed (the game
//     quit or was killed on the win screen) is credited, GameProgressionDatabase::CreditOwedReward;
//   - after the first scene has loaded: GameProgressionDatabase::ResetLevelsPerSession();
//   - at the start of the first frame (when its frame time is known, before any Start):
//     RandomSeeding::Run with the explicit seed, if any.
// Each runs once per process, however many scenes load later. Needs SaveStores installed.

#include "engine/scene/Runtime.h"

#include <cstdint>
#include <optional>

namespace Quarn::Databases {

class ApplicationStart {
public:
  static void Install(Engine::Runtime& runtime, std::optional<std::uint32_t> explicitSeed = std::nullopt);
  // Writes the run's progress into the run report: "state" (the last game state of the scene's
  // machine, "None" without one), "money", "passedLevels" and "rewardOwed" (as saved). Creates no
  // service.
  static void ReportProgress(Engine::Runtime& runtime);
};

} // namespace Quarn::Databases
