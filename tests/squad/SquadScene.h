#pragma once
// Shared by the squad tests: a headless runtime on the shipped data with a save database in a
// temporary folder, a 40 x 40 ground box the navigation surface bakes on the first frame, the
// scene's state machine, a squad of n members built as a scene load builds it (one batch), static
// targets with Health, and the zoom controller on a virtual camera.

#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "cameras/CameraTools.h"
#include "combat/Health.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "persistence/SaveStores.h"
#include "utilities/SexyOverlap.h"

#include "engine/audio/AudioSystem.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "support/InstalledSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SquadTest {

inline int GroundLayer() { return Engine::Layers::IndexOf("Ground"); }
inline int TargetLayer() { return Engine::Layers::IndexOf("Enemy"); }

struct MemberParts {
  bool health = true;
  bool agent = true;
  bool obstacle = true;
  bool enemyRange = true;
};

class SquadScene : public ::testing::Test {
protected:
  SquadScene() : SquadScene(false) {}
  // With `loopbackSound` the sounds are mixed into memory, so a test can count what plays.
  explicit SquadScene(bool loopbackSound) {
    RegisterGameTypes();
    if (loopbackSound) {
      Engine::AudioSettings audio;
      audio.output = Engine::AudioOutput::Loopback;
      runtime.AddSystem<Engine::AudioSystem>(audio);
    }
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    settings->playerSpeedChangeLerp = 5;
    settings->punchScale = 0.2f;
    settings->punchDuration = 0.3f;
    settings->punchDelay = 0.1f;
    settings->cameraZoomRange = {10, 20};
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);

    Engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(GroundLayer());
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 40});
    auto& surface = scene.CreateObject("Surface").AddComponent<Engine::NavMeshSurface>();
    surface.SetLayerMask(Engine::LayerMask::Of(GroundLayer()));
    machine = &scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
    joystick = &scene.CreateObject("Joystick").AddComponent<Engine::JoystickControl>();
  }

  // The formation and camera group, then the squad with `count` members 1 unit apart along x,
  // all in one batch (as a scene file loads). Member i is named "Member i".
  SquadComponent& BuildSquad(int count, std::vector<MemberParts> parts = {}) {
    return BuildSquadWith(count, [&](Engine::Transform& squadObject, int i) {
      AddMemberObject(&squadObject, "Member " + std::to_string(i), {static_cast<float>(i), 0, 0},
                      i < static_cast<int>(parts.size()) ? parts[i] : MemberParts{});
    });
  }
  // The same with member i made by add(squad object's transform, i).
  template <typename Add> SquadComponent& BuildSquadWith(int count, Add add) {
    scene.BeginBatch();
    formation = &scene.CreateObject("Formation").AddComponent<FormationComponent>();
    group = &scene.CreateObject("CameraGroup").AddComponent<Engine::TargetGroup>();
    Engine::GameObject& squadObject = scene.CreateObject("Squad");
    squadObject.SetTag("Player");
    auto& built = squadObject.AddComponent<SquadComponent>();
    for (int i = 0; i < count; ++i) add(squadObject.GetTransform(), i);
    scene.EndBatch(true);
    squad = &built;
    return built;
  }

  SquadMember& AddMemberObject(Engine::Transform* parent, const std::string& name, glm::vec3 position,
                               MemberParts parts = {}) {
    // Fields are set before Awake, as a template copy sets them.
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    if (parts.health) {
      auto& health = object.AddComponent<Quarn::Gameplay::Health>();
      health._maxPoints = 100;
    }
    if (parts.agent) object.AddComponent<Engine::NavMeshAgent>().SetRadius(0.3f);
    if (parts.obstacle) object.AddComponent<Quarn::Utilities::SexyOverlap>();
    auto& member = object.AddComponent<SquadMember>();
    if (parts.enemyRange) {
      Engine::GameObject& range = scene.CreateObject(name + " Range", &object.GetTransform());
      range.GetTransform().SetLocalPosition({0, 0, 0});
      range.AddComponent<Engine::SphereCollider>().SetRadius(6);
      auto& overlap = range.AddComponent<Quarn::Utilities::SexyOverlap>();
      overlap.SetLayer(Engine::LayerMask::Of(TargetLayer()));
      overlap.SetFramesSkipBetween(1);
      member.overLapEnemy = Engine::Ref<Quarn::Utilities::SexyOverlap>(&overlap);
    }
    scene.EndBatch(true);
    return member;
  }

  Quarn::Gameplay::Health& Target(glm::vec3 position, float points = 50, const std::string& name = "Target") {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetLayer(TargetLayer());
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto& health = object.AddComponent<Quarn::Gameplay::Health>();
    health._maxPoints = points;
    scene.EndBatch(true);
    return health;
  }

  Quarn::Cameras::CameraTools& Camera() {
    Engine::GameObject& object = scene.CreateObject("Camera");
    object.AddComponent<Engine::VirtualCamera>();
    object.AddComponent<Engine::CameraFraming>().cameraDistance = 10;
    return object.AddComponent<Quarn::Cameras::CameraTools>();
  }

  // Enters the running state (through a pause when already running, so the hooks run again).
  void Run() {
    if (machine->Last() && machine->Last()->Is<Quarn::Core::RunningState>())
      machine->Push(std::make_shared<Quarn::Core::PauseState>());
    machine->Push(std::make_shared<Quarn::Core::RunningState>());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  void Stick(glm::vec2 axes) { Engine::InputSystem::CurrentInput()->SetScriptedJoystick(axes); }
  SquadMember& Member(int i) { return *scene.FindObject("Member " + std::to_string(i))->GetComponent<SquadMember>(); }

  TestSupport::InstalledSave save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  std::shared_ptr<Quarn::Core::GameplaySettings> settings = std::make_shared<Quarn::Core::GameplaySettings>();
  Quarn::Core::GameStateMachine* machine = nullptr;
  Engine::JoystickControl* joystick = nullptr;
  FormationComponent* formation = nullptr;
  Engine::TargetGroup* group = nullptr;
  SquadComponent* squad = nullptr;
};

} // namespace SquadTest
