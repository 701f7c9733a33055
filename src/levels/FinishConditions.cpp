/*
 * Keeps a process-wide list of named finders and asks them in turn whether a scene holds a way to
 * win. The check stops at the first yes; after a full round of noes, a per-scene service decides
 * whether the error still has to be logged.
 */
#include "levels/FinishConditions.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace {

struct NamedFinder {
  std::string name;
  FinishConditionFinder present;
};

// The static is built on the first call, so registration works however early it runs.
std::vector<NamedFinder>& Finders() {
  static std::vector<NamedFinder> finders;
  return finders;
}

// Marks a scene whose missing condition was reported; made on first use, gone with the scene.
class FinishConditionReport : public Engine::SceneService {
public:
  explicit FinishConditionReport(Engine::Scene&) {}
  bool reported = false;
};

} // namespace

void AddFinishCondition(std::string name, FinishConditionFinder present) {
  for (NamedFinder& finder : Finders())
    if (finder.name == name) {
      // A repeated name swaps the finder in place, so running RegisterLevelsTypes twice does not
      // lengthen the list.
      finder.present = std::move(present);
      return;
    }
  Finders().push_back({std::move(name), std::move(present)});
}

bool CheckFinishCondition(Engine::Scene& scene) {
  for (const NamedFinder& finder : Finders())
    if (finder.present && finder.present(scene)) return true;
  auto& report = scene.Service<FinishConditionReport>();
  if (!report.reported) {
    report.reported = true;
    Engine::Log::Error("Scene '" + scene.Name() + "': finish condition: " + std::string(kFinishConditionsExpected));
  }
  return false;
}

void PushWinState() {
  if (Quarn::Core::GameStateMachine* machine = Quarn::Core::CommonGameplayFacade::_stateMachine())
    machine->Push<Quarn::Core::WinState>();
}
