// Squad cost: one running frame of a squad of 10 members moving under the joystick, each member's
// enemy overlap casting every frame and picking the nearest among 300 Health targets.

#include "squad/FormationComponent.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "combat/Health.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "utilities/SexyOverlap.h"

#include "engine/data/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Builds its level in code, with ground, navigation surface, state machine, joystick, targets and
// squad, and then times whole frames at a fixed 1/60 s. The settings singleton and the platform
// are put in place before the objects that may need them, and the running state is pushed once the
// batch of targets and members is closed. In the loop a scripted joystick direction is the only
// input that changes. The final counter shows whether the members really had targets while being
// timed.
void BM_SquadRunningFrame(benchmark::State& state) {
  RegisterGameTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  runtime.Resources().SetSingleton<Quarn::Core::GameplaySettings>(std::make_shared<Quarn::Core::GameplaySettings>());
  Engine::Scene& scene = runtime.ActiveScene();
  const int ground = Engine::Layers::IndexOf("Ground");
  const int enemy = Engine::Layers::IndexOf("Enemy");

  Engine::GameObject& floor = scene.CreateObject("Ground");
  floor.SetLayer(ground);
  // Half the 1 m thickness below zero, so the top face of the floor is at y = 0; it reaches 30 m
  // from the origin along x and z.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 60});
  // The mask holds the ground layer alone, which leaves the targets, on the enemy layer, out of
  // the surface.
  scene.CreateObject("Surface").AddComponent<Engine::NavMeshSurface>().SetLayerMask(Engine::LayerMask::Of(ground));
  auto& machine = scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
  scene.CreateObject("Joystick").AddComponent<Engine::JoystickControl>();

  // Targets, formation and squad form one batch, so parents, radii and the overlap reference are
  // all set by the time EndBatch closes it.
  scene.BeginBatch();
  for (int i = 0; i < 300; ++i) {
    Engine::GameObject& target = scene.CreateObject("Target");
    target.SetLayer(enemy);
    // Twenty to a row: target 299 stands at x 23.5, z 20, still over the floor.
    target.GetTransform().SetPosition(
        {static_cast<float>(i % 20) * 2.5f - 24, 0.5f, static_cast<float>(i / 20) * 3 - 22});
    target.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    target.AddComponent<Quarn::Gameplay::Health>()._maxPoints = 1000;
  }
  scene.CreateObject("Formation").AddComponent<FormationComponent>();
  Engine::GameObject& squadObject = scene.CreateObject("Squad");
  squadObject.AddComponent<SquadComponent>();
  for (int i = 0; i < 10; ++i) {
    Engine::GameObject& object = scene.CreateObject("Member " + std::to_string(i), &squadObject.GetTransform());
    // Rows of four, the last holding two: member 9 starts at x -0.5, z 1.
    object.GetTransform().SetPosition({static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4) - 1});
    object.AddComponent<Quarn::Gameplay::Health>()._maxPoints = 100;
    object.AddComponent<Engine::NavMeshAgent>().SetRadius(0.3f);
    object.AddComponent<Quarn::Utilities::SexyOverlap>().SetAutoCastInUpdate(false);
    auto& member = object.AddComponent<SquadMember>();
    // The enemy search lives on a child object with its own 6 m sphere, separate from the overlap
    // on the member itself.
    Engine::GameObject& range = scene.CreateObject("Range", &object.GetTransform());
    range.AddComponent<Engine::SphereCollider>().SetRadius(6);
    auto& overlap = range.AddComponent<Quarn::Utilities::SexyOverlap>();
    overlap.SetLayer(Engine::LayerMask::Of(enemy));
    overlap.SetFramesSkipBetween(1);
    member.overLapEnemy = Engine::Ref<Quarn::Utilities::SexyOverlap>(&overlap);
  }
  scene.EndBatch(true);
  machine.Push(std::make_shared<Quarn::Core::RunningState>());
  Engine::Input& input = *Engine::InputSystem::CurrentInput();
  // Ten untimed frames let start-up work finish before measuring.
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0 / 60.0);

  int frame = 0;
  for (auto _ : state) {
    // A slow circle keeps the squad on the ground among the targets.
    const float angle = static_cast<float>(frame++) * 0.01f;
    // Always a unit vector, turning 0.01 rad a frame, so a full circle takes about 628 frames.
    input.SetScriptedJoystick({std::cos(angle), std::sin(angle)});
    runtime.Frame(1.0 / 60.0);
  }
  int targeting = 0;
  // Taken once after the loop, so it describes the last frame and lies between 0 and 10.
  for (SquadMember* member : scene.FindAll<SquadMember>()) targeting += member->currentTarget ? 1 : 0;
  state.counters["membersTargeting"] = targeting;
}
BENCHMARK(BM_SquadRunningFrame)->Unit(benchmark::kMicrosecond);

} // namespace
