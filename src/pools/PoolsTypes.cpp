/*
 * Ties the names used in scene and template files to the pool components and publishes one
 * event-list action. The action works in two stages: the registered function checks the target and
 * the arguments and returns either a Failure with a text or a callable, and the trigger fires when
 * that callable is invoked.
 */
#include "pools/PoolsTypes.h"

#include "pools/CloneSpawner.h"
#include "pools/FastConfettiMaker.h"
#include "pools/GeneratorSample.h"
#include "pools/ObjectPool.h"
#include "pools/PlayerSpawnUtilityPanel.h"
#include "pools/Pool.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"
#include "pools/SpawnTrigger.h"
#include "pools/TemplatePlacer.h"
#include "pools/TemplateSpawner.h"
#include "pools/TimeSpawnTrigger.h"
#include "pools/TimeSpawner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"

namespace Quarn {

namespace {

// "SpawnTrigger.Trigger" for event lists: the spawned object is not wanted there.
void RegisterSpawnTriggerAction() {
  // Static, so the lambda below can use it without a capture.
  static constexpr const char* kName = "SpawnTrigger.Trigger";
  Engine::Actions::Register(kName,
                            [](Engine::GameObject& target,
                               const std::vector<Engine::ActionArg>& args) -> Engine::Result<std::function<void()>> {
                              // Looked up when the action is bound, so a target without the
                              // component is reported then instead of giving a callable that does
                              // nothing.
                              auto* trigger = target.GetComponent<Gameplay::SpawnTrigger>();
                              if (!trigger)
                                return Engine::Failure{"'" + target.Name() + "' has no component for action " + kName};
                              if (!args.empty())
                                return Engine::Failure{std::string("action ") + kName + " takes no argument"};
                              // The callable may run long after binding, so it holds a Ref and not
                              // the raw pointer. If the trigger has been destroyed by then, Get
                              // gives null and the call does nothing.
                              Engine::Ref<Gameplay::SpawnTrigger> ref(trigger);
                              return std::function<void()>([ref] {
                                if (Gameplay::SpawnTrigger* live = ref.Get()) live->Trigger();
                              });
                            });
}

} // namespace

void RegisterPoolsTypes() {
  using Engine::ComponentRegistry;
  // The strings are what data files refer to, independent of the C++ class names: a class can be
  // renamed freely, but changing its string breaks the files that use it.
  ComponentRegistry::Add<Pool>("Pool");
  ComponentRegistry::Add<PoolMember>("PoolMember");
  ComponentRegistry::Add<PoolHub>("PoolHub");
  ComponentRegistry::Add<Gameplay::ObjectPool>("ObjectPool");
  ComponentRegistry::Add<Gameplay::TemplateSpawner>("TemplateSpawner");
  ComponentRegistry::Add<Gameplay::CloneSpawner>("CloneSpawner");
  ComponentRegistry::Add<Gameplay::SpawnTrigger>("SpawnTrigger");
  ComponentRegistry::Add<Gameplay::TimeSpawnTrigger>("TimeSpawnTrigger");
  ComponentRegistry::Add<Gameplay::TimeSpawner>("TimeSpawner");
  ComponentRegistry::Add<Gameplay::FastConfettiMaker>("FastConfettiMaker");
  ComponentRegistry::Add<Gameplay::TemplatePlacer>("TemplatePlacer");
  ComponentRegistry::Add<Gameplay::PlayerSpawnUtilityPanel>("PlayerSpawnUtilityPanel");
  ComponentRegistry::Add<Gameplay::GeneratorSample>("GeneratorSample");
  RegisterSpawnTriggerAction();
}

} // namespace Quarn
