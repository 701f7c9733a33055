// Fight cost: one frame, without rendering, of 300 shipped enemies chasing a squad of 10 shipped
// members (every weapon kind, plus a second rifle and machine gun) that fire at them on a 60 x 60
// mesh, the squad walking a slow circle. Beside it the crowd-only floor: the same 300 agents from
// the same template, stepped towards the same moving squad by the same direct move, with no
// enemy, member, weapon, bullet or physics-contact work. Healths are raised so nobody dies and
// the fight stays the same size.

#include "BenchSave.h"

#include "enemies/EnemyComponent.h"
#include "squad/FormationComponent.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "combat/Health.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "pools/PoolHub.h"

#include "engine/data/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kEnemies = 300;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kImmortal = 1e9f;

const std::array<const char*, 10> kMembers = {
    "templates/squad/crossbow.json",     "templates/squad/double_pistol.json",
    "templates/squad/rifle.json",        "templates/squad/machine_gun.json",
    "templates/squad/laser.json",        "templates/squad/shotgun.json",
    "templates/squad/flamethrower.json", "templates/squad/grenade_launcher.json",
    "templates/squad/rifle.json",        "templates/squad/machine_gun.json"};

glm::vec3 EnemyStart(int i) {
  const float angle = static_cast<float>(i) * 2.39996f; // golden angle: an even disc
  const float radius = 8.0f + 20.0f * std::sqrt(static_cast<float>(i) / kEnemies);
  return {radius * std::cos(angle), 0, radius * std::sin(angle)};
}

// The crowd floor's agent: each frame the direct step an enemy takes towards its target.
class DirectStepper : public Engine::Component {
public:
  const Engine::Transform* target = nullptr;
  void Update() override {
    auto* agent = GetComponent<Engine::NavMeshAgent>();
    if (!agent || !target || !agent->IsOnNavMesh()) return;
    glm::vec3 towards = target->Position() - GetTransform().Position();
    towards.y = 0;
    const float length = glm::length(towards);
    if (length > 1e-4f) agent->Move(towards / length * agent->Speed() * Engine::Time::DeltaTime());
  }
};

struct Arena {
  BenchSave save{"cropfire-bench-fight"};
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene* scene = nullptr;
  Engine::ResourceStore* store = nullptr;

  Arena() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    store = &Engine::ResourceStore::Of(runtime);
    scene = &runtime.ActiveScene();
    const int ground = Engine::Layers::IndexOf("Ground");
    Engine::GameObject& floor = scene->CreateObject("Ground");
    floor.SetLayer(ground);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 60});
    scene->CreateObject("Surface").AddComponent<Engine::NavMeshSurface>().SetLayerMask(Engine::LayerMask::Of(ground));
  }

  std::shared_ptr<const Engine::ObjectTemplate> Template(const char* path) {
    auto loaded = store->Load<Engine::ObjectTemplate>(path);
    return loaded.Ok() ? loaded.Value() : nullptr;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
};

void BM_FightFrame300EnemiesTenMembers(benchmark::State& state) {
  Arena arena;
  Engine::Scene& scene = *arena.scene;
  auto& machine = scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
  scene.CreateObject("Joystick").AddComponent<Engine::JoystickControl>();
  scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
  scene.CreateObject("Progression").AddComponent<Quarn::Databases::GameProgressionDatabase>();
  const auto enemy = arena.Template("templates/enemies/enemy.json");
  if (!enemy) return state.SkipWithError("templates/enemies/enemy.json did not load");

  scene.BeginBatch();
  scene.CreateObject("Formation").AddComponent<FormationComponent>();
  Engine::GameObject& squadObject = scene.CreateObject("Squad");
  squadObject.SetTag("Player");
  squadObject.AddComponent<SquadComponent>();
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    const auto member = arena.Template(kMembers[i]);
    if (!member) return state.SkipWithError(kMembers[i]);
    Engine::GameObject* object = Engine::Instantiate(*member, &squadObject.GetTransform());
    object->GetTransform().SetPosition({static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4) - 1});
  }
  for (int i = 0; i < kEnemies; ++i) Engine::Instantiate(*enemy, EnemyStart(i), glm::quat(1, 0, 0, 0));
  scene.EndBatch(true);
  for (Quarn::Gameplay::Health* health : scene.FindAll<Quarn::Gameplay::Health>())
    health->SetMaxPoints(kImmortal, true);
  machine.Push(std::make_shared<Quarn::Core::RunningState>());
  Engine::Input& input = *Engine::InputSystem::CurrentInput();
  arena.Frames(120); // the mesh baked, the enemies closing in, the pools filled

  int frame = 0;
  for (auto _ : state) {
    const float angle = static_cast<float>(frame++) * 0.01f;
    input.SetScriptedJoystick({std::cos(angle), std::sin(angle)});
    arena.runtime.Frame(kFrame);
  }
  int chasing = 0;
  for (EnemyComponent* each : scene.FindAll<EnemyComponent>()) chasing += each->currentTarget.Get() ? 1 : 0;
  int targeting = 0;
  for (SquadMember* member : scene.FindAll<SquadMember>()) targeting += member->currentTarget.Get() ? 1 : 0;
  state.counters["enemiesChasing"] = chasing;
  state.counters["membersTargeting"] = targeting;
}
BENCHMARK(BM_FightFrame300EnemiesTenMembers)->Unit(benchmark::kMicrosecond);

void BM_FightCrowdFloor300Agents(benchmark::State& state) {
  Arena arena;
  Engine::Scene& scene = *arena.scene;
  const auto enemy = arena.Template("templates/enemies/enemy.json");
  if (!enemy) return state.SkipWithError("templates/enemies/enemy.json did not load");
  // The enemy template's agent, alone on its object: the same radius, speed and crowd settings.
  const Engine::NavMeshAgent* shape = nullptr;
  for (const Engine::NavMeshAgent* agent : enemy->Root()->GetComponentsInChildren<Engine::NavMeshAgent>())
    shape = agent;
  Engine::GameObject& squad = scene.CreateObject("Squad");
  for (int i = 0; i < kEnemies; ++i) {
    Engine::GameObject& object = scene.CreateObject("Agent");
    object.GetTransform().SetPosition(EnemyStart(i));
    auto& agent = object.AddComponent<Engine::NavMeshAgent>();
    if (shape) {
      agent.SetRadius(shape->Radius());
      agent.SetSpeed(shape->Speed());
    }
    object.AddComponent<DirectStepper>().target = &squad.GetTransform();
  }
  arena.Frames(120);
  int frame = 0;
  for (auto _ : state) {
    // The squad's path of the fight: a slow circle at its speed.
    const float angle = static_cast<float>(frame++) * 0.01f;
    squad.GetTransform().SetPosition(squad.GetTransform().Position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) *
                                                                           (5.0f * static_cast<float>(kFrame)));
    arena.runtime.Frame(kFrame);
  }
}
BENCHMARK(BM_FightCrowdFloor300Agents)->Unit(benchmark::kMicrosecond);

} // namespace
