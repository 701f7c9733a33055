#include "persistence/ApplicationStart.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/RandomSeeding.h"

#include "core/GameStateMachine.h"

#include "engine/scene/Guard.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Time.h"

namespace Quarn::Databases {

namespace {

class StartUpSystem final : public Engine::System {
public:
  explicit StartUpSystem(std::optional<std::uint32_t> seed) : _seed(seed) {}

  void BeginFrame() override {
    if (_seeded) return;
    _seeded = true;
    Engine::Guarded(
        "BeginFrame", [] { return "RandomSeeding"; }, [&] { RandomSeeding::Run(Engine::Time::DeltaTime(), _seed); });
  }
  void OnSceneLoaded(Engine::Scene&) override {
    if (_reset) return;
    _reset = true;
    Engine::Guarded(
        "OnSceneLoaded", [] { return "GameProgressionDatabase"; },
        [] { GameProgressionDatabase::ResetLevelsPerSession(); });
  }

private:
  std::optional<std::uint32_t> _seed;
  bool _seeded = false;
  bool _reset = false;
};

} // namespace

void ApplicationStart::Install(Engine::Runtime& runtime, std::optional<std::uint32_t> explicitSeed) {
  if (runtime.FindSystem<StartUpSystem>()) return;
  runtime.AddSystem<StartUpSystem>(explicitSeed);
  if (SaveStores::IsOpen()) GameProgressionDatabase::CreditOwedReward();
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
