#pragma once
// The start-up steps of the game's persistence, installed once on the application's Runtime:
//   - at once, before any scene is built (so no component wakes before the seed): RandomSeeding::Run
//     with the runtime's frame time (RuntimeSettings::frameTime; no frame has run yet) and the
//     explicit seed, if any;
//   - at Install too, before any scene has read the money: the reward a win left unclaimed (the
//     game quit or was killed on the win screen) is credited, GameProgressionDatabase::CreditOwedReward;
//   - after the first scene has loaded: GameProgressionDatabase::ResetLevelsPerSession().
// Each runs once per process, however many scenes load later. Call it before the first scene
// loads, with SaveStores installed.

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
