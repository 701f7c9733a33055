#include "persistence/ApplicationStart.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/RandomSeeding.h"

#include "core/GameStateMachine.h"

#include "engine/scene/Guard.h"
#include "engine/scene/RunReport.h"

namespace Quarn::Databases {

namespace {

class StartUpSystem final : public Engine::System {
public:
  void OnSceneLoaded(Engine::Scene&) override {
    if (_reset) return;
    _reset = true;
    Engine::Guarded(
        "OnSceneLoaded", [] { return "GameProgressionDatabase"; },
        [] { GameProgressionDatabase::ResetLevelsPerSession(); });
  }

private:
  bool _reset = false;
};

} // namespace

void ApplicationStart::Install(Engine::Runtime& runtime, std::optional<std::uint32_t> explicitSeed) {
  if (runtime.FindSystem<StartUpSystem>()) return;
  runtime.AddSystem<StartUpSystem>();
  // Before any scene has read the money: what a win left unclaimed is credited now.
  if (SaveStores::IsOpen()) GameProgressionDatabase::CreditOwedReward();
  // Before any scene is built, so the components of the first one (the level switcher choosing a
  // random repeat when enabled) already draw from the run's seed. No frame has run yet: the frame
  // time is the one the runtime steps (fixed headless, the planned frame in a window).
  const auto frameTime = static_cast<float>(runtime.Settings().frameTime);
  Engine::Guarded(
      "Install", [] { return "RandomSeeding"; }, [&] { RandomSeeding::Run(frameTime, explicitSeed); });
}

} // namespace Quarn::Databases

namespace Quarn::Databases {

void ApplicationStart::ReportProgress(Engine::Runtime& runtime) {
  const auto* machine = runtime.ActiveScene().FindFirst<Core::GameStateMachine>();
  Engine::RunReport::Set("state", machine && machine->Last() ? machine->Last()->ToString() : std::string("None"));
  if (!SaveStores::IsOpen()) return;
  auto money = SaveStores::Preferences().GetInt64(GameProgressionDatabase::MoneyKey, 0);
  auto passed = SaveStores::KeyValues().Load<std::int32_t>("PassedLevels", 0);
  if (money.Ok()) Engine::RunReport::Set("money", static_cast<double>(money.Value()));
  if (passed.Ok()) Engine::RunReport::Set("passedLevels", static_cast<double>(passed.Value()));
  auto owed = SaveStores::Preferences().GetInt64(GameProgressionDatabase::OwedRewardKey, 0);
  if (owed.Ok()) Engine::RunReport::Set("rewardOwed", static_cast<double>(owed.Value()));
}

} // namespace Quarn::Databases
