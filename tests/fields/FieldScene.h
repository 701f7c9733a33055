#pragma once
// Shared by the field tests and the field benchmark (free of test macros): a headless runtime on
// the shipped data with a save database in a temporary folder, a ground the navigation surface
// bakes on the first frame, the state machine, the joystick, a pool hub, the zoom controller on a
// virtual camera, and a squad built as a level scene builds it: rifle members copied from
// templates/squad/rifle.json (tagged "Player", with a body trigger) and the formation carrying
// the store (templates/ammo/storage.json) and the field detector (a FieldState whose overlap
// looks at the "Field" layer). Fields are copies of the shipped field templates.

#include "ammo/StorageScene.h"

#include "fields/ArraySpawner.h"
#include "fields/Field.h"
#include "fields/FieldState.h"
#include "fields/SurfaceGenerator.h"

#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "pools/PoolHub.h"
#include "squad/FormationComponent.h"
#include "squad/SquadComponent.h"
#include "utilities/SexyOverlap.h"

#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/data/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickControl.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace FieldsTest {

constexpr float kFieldSpeedMultiplier = -0.4f;
constexpr float kSquadSpeed = 5.0f;

class FieldScene {
public:
  explicit FieldScene(int members = 4, float groundSize = 80) {
    RegisterGameTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    if (auto opened = Engine::SaveDatabase::Open(saveFolder.path); opened.Ok()) {
      save.emplace(std::move(*opened));
      Quarn::Databases::SaveStores::Install(&*save);
    }
    auto& store = Engine::ResourceStore::Of(runtime);
    const Quarn::Core::GameplaySettings* shipped = store.Singleton<Quarn::Core::GameplaySettings>();
    settings = shipped ? std::make_shared<Quarn::Core::GameplaySettings>(*shipped)
                       : std::make_shared<Quarn::Core::GameplaySettings>();
    settings->fieldSpeedMultiplier = kFieldSpeedMultiplier;
    settings->cameraZoomRange = {10, 20};
    settings->playerSpeedChangeLerp = 5;
    store.SetSingleton<Quarn::Core::GameplaySettings>(settings);

    const int groundLayer = Engine::Layers::IndexOf("Ground");
    Engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(groundLayer);
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({groundSize, 1, groundSize});
    scene.CreateObject("Surface").AddComponent<Engine::NavMeshSurface>().SetLayerMask(
        Engine::LayerMask::Of(groundLayer));
    machine = &scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
    scene.CreateObject("Joystick").AddComponent<Engine::JoystickControl>();
    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    Engine::GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Engine::VirtualCamera>();
    camera.AddComponent<Engine::CameraFraming>().cameraDistance = 10;
    tools = &camera.AddComponent<Quarn::Cameras::CameraTools>();
    BuildSquad(members);
  }
  virtual ~FieldScene() { Quarn::Databases::SaveStores::Install(nullptr); }
  FieldScene(const FieldScene&) = delete;
  FieldScene& operator=(const FieldScene&) = delete;

  // Shipped assets; a load failure throws with the store's message.
  const Engine::ObjectTemplate& Template(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return *loaded.Value();
  }
  // A copy of a field template standing at `position`.
  Field& PlaceField(const std::string& path, const glm::vec3& position) {
    Engine::GameObject* made = Engine::Instantiate(Template(path), position, glm::quat(1, 0, 0, 0));
    Field* field = made ? made->GetComponent<Field>() : nullptr;
    if (!field) throw std::runtime_error(path + " made no Field");
    return *field;
  }

  // The shipped stats of `kind` ("wheat", "corn") as a copy the test may change.
  std::shared_ptr<FieldStats> Stats(const std::string& kind) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<FieldStats>("assets/fields/" + kind + ".json");
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return std::make_shared<FieldStats>(*loaded.Value());
  }
  // A field made in code as a scene load makes it: `x` spots a row and `z` rows 1 m apart under
  // "Spots" in row order, the grid on an ArraySpawner child, the given stats (none for null).
  Field& BuildField(const std::string& name, const glm::vec3& at, int x, int z, std::shared_ptr<FieldStats> stats,
                    bool layout = true) {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& field = object.AddComponent<Field>();
    if (stats) field.fieldsStats = Engine::AssetRef<FieldStats>("test/" + name, std::move(stats));
    if (layout)
      scene.CreateObject("Layout", &object.GetTransform())
          .AddComponent<ArraySpawner>()
          .SetCount({static_cast<float>(x), 1, static_cast<float>(z)});
    Engine::GameObject& spots = scene.CreateObject("Spots", &object.GetTransform());
    for (int i = 0; i < x * z; ++i) {
      Engine::GameObject& spot = scene.CreateObject("Spot " + std::to_string(i), &spots.GetTransform());
      spot.GetTransform().SetLocalPosition({static_cast<float>(i % x), 0, static_cast<float>(i / x)});
      spot.AddComponent<SpawnSpot>();
    }
    field.spawnSpotsRoot = Engine::Ref<Engine::GameObject>(&spots);
    scene.EndBatch(true);
    return field;
  }
  // An object tagged "Player" (or not) whose entering a crop is a cut.
  Engine::Transform& Cutter(bool tagged = true) {
    Engine::GameObject& object = scene.CreateObject(tagged ? "Cutter" : "Stranger");
    if (tagged) object.SetTag("Player");
    return object.GetTransform();
  }
  static void Cut(SpawnSpot& spot, Engine::Transform& cutter) {
    Seed* seed = spot.seed.Get();
    spot.TryToCut(cutter, seed ? seed->GetTransform() : spot.GetTransform());
  }
  static SpawnSpot& Spot(const Field& field, int i) { return *field.spawnSpots.at(static_cast<std::size_t>(i)).Get(); }

  void RunGame() { machine->Push(std::make_shared<Quarn::Core::RunningState>()); }
  void Stick(glm::vec2 axes) { Engine::InputSystem::CurrentInput()->SetScriptedJoystick(axes); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60.0);
  }
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  glm::vec3 SquadPosition() const { return formation->GetTransform().Position(); }

  AmmoTest::SaveFolder saveFolder;
  std::optional<Engine::SaveDatabase> save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  std::shared_ptr<Quarn::Core::GameplaySettings> settings;
  Quarn::Core::GameStateMachine* machine = nullptr;
  Quarn::PoolHub* hub = nullptr;
  Quarn::Cameras::CameraTools* tools = nullptr;
  FormationComponent* formation = nullptr;
  SquadComponent* squad = nullptr;
  Storage* storage = nullptr;
  FieldState* detector = nullptr;

private:
  void BuildSquad(int members) {
    scene.BeginBatch();
    Engine::GameObject& formationObject = scene.CreateObject("Formation");
    formation = &formationObject.AddComponent<FormationComponent>();
    Engine::GameObject* made =
        Engine::Instantiate(Template("templates/ammo/storage.json"), &formationObject.GetTransform());
    storage = made ? made->GetComponent<Storage>() : nullptr;
    Engine::GameObject& probe = scene.CreateObject("Field detector", &formationObject.GetTransform());
    probe.AddComponent<Engine::SphereCollider>().SetRadius(1.2f);
    auto& overlap = probe.AddComponent<Quarn::Utilities::SexyOverlap>();
    overlap.SetLayer(Engine::LayerMask::Of(Engine::Layers::IndexOf("Field")));
    overlap.SetAutoCastInUpdate(false);
    overlap.SetCollidersCapacity(16);
    detector = &probe.AddComponent<FieldState>();
    detector->fieldOverlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(&overlap);
    scene.CreateObject("CameraGroup").AddComponent<Engine::TargetGroup>();
    Engine::GameObject& squadObject = scene.CreateObject("Squad");
    squadObject.SetTag("Player");
    squad = &squadObject.AddComponent<SquadComponent>();
    squad->_speed = kSquadSpeed;
    const Engine::ObjectTemplate& member = Template("templates/squad/rifle.json");
    for (int i = 0; i < members; ++i) {
      const float x = static_cast<float>(i % 3) - 1.0f;
      const float z = -static_cast<float>(i / 3);
      if (Engine::GameObject* copy =
              Engine::Instantiate(member, {x, 0, z}, glm::quat(1, 0, 0, 0), &squadObject.GetTransform()))
        copy->SetName("Member " + std::to_string(i));
    }
    scene.EndBatch(true);
  }
};

} // namespace FieldsTest
