#pragma once
// A level-like scene on the shipped data for the ammunition store: a ground, a pool hub, a squad
// object carrying the store made from templates/ammo/storage.json, crates from their shipped
// pools, and a save database in a temporary folder behind Money. StorageScene is free of test
// macros, so the tests and the benchmarks run the same scene.

#include "ammo/ProjectileContainer.h"
#include "ammo/Storage.h"
#include "game/GameTypes.h"

#include "core/CommonGameplayFacade.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace AmmoTest {

// A fresh folder for the save database, removed afterwards.
struct SaveFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("cropfire-ammo-" + std::to_string(std::random_device()()));
  SaveFolder() { std::filesystem::create_directories(path); }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
};

class StorageScene {
public:
  StorageScene() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime);
    auto opened = Engine::SaveDatabase::Open(saveFolder.path);
    if (opened.Ok()) {
      save.emplace(std::move(*opened));
      Quarn::Databases::SaveStores::Install(&*save);
    }
    Engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(Engine::Layers::IndexOf("Ground"));
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 60});
    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    squad = &scene.CreateObject("Squad");
    Engine::GameObject* made = Engine::Instantiate(Template("templates/ammo/storage.json"), &squad->GetTransform());
    storage = made ? made->GetComponent<Storage>() : nullptr;
  }
  virtual ~StorageScene() { Quarn::Databases::SaveStores::Install(nullptr); }

  // Shipped assets; a load failure throws with the store's message.
  const Engine::ObjectTemplate& Template(const std::string& path) {
    auto loaded = runtime.Resources().Load<Engine::ObjectTemplate>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return *loaded.Value();
  }
  Quarn::PoolTypeRef PoolType(const std::string& name) {
    const std::string path = "assets/ammo/" + name + ".pool.json";
    auto loaded = runtime.Resources().Load<Quarn::PoolType>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return Quarn::PoolTypeRef(path, loaded.Value());
  }

  // A crate of the pool `name` ("crate" holds arrows, "crate_bullet" bullets...) lying in the
  // store's reach, the i-th on a small circle around the squad.
  ProjectileContainer& Drop(const std::string& name = "crate", int i = 0) {
    const float angle = static_cast<float>(i) * 0.7f;
    const glm::vec3 at =
        squad->GetTransform().Position() + glm::vec3(0.8f * std::cos(angle), 0.3f, 0.8f * std::sin(angle));
    Engine::GameObject* object = hub->Spawn(PoolType(name), at);
    if (!object) throw std::runtime_error("the pool " + name + " gave no crate");
    return *object->GetComponent<ProjectileContainer>();
  }
  // Drops `count` crates and runs frames until one pick-up pass has seen them.
  void PickUp(int count, const std::string& name = "crate") {
    for (int i = 0; i < count; ++i) Drop(name, i);
    Frames(storage->framesSkip);
  }
  // One crate per pass, `count` times.
  void PickUpOneByOne(int count, const std::string& name = "crate") {
    for (int i = 0; i < count; ++i) PickUp(1, name);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60.0);
  }
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  Engine::Transform& StackRoot() const { return storage->stackRoot.Get()->GetTransform(); }
  Engine::Transform& GunRoot() const { return storage->lastProjectileRoot.Get()->GetTransform(); }
  // The active gun copies' names.
  std::vector<std::string> ShownInGun() const {
    std::vector<std::string> names;
    for (Engine::Transform* child : GunRoot().Children())
      if (child->GetGameObject().ActiveSelf()) names.push_back(child->GetGameObject().Name());
    return names;
  }
  static bool InPool(const ProjectileContainer& crate) {
    const Quarn::PoolMember* member = crate.PoolMember();
    return member && member->IsWaiting() && !crate.GetGameObject().ActiveSelf();
  }
  Quarn::Databases::GameProgressionDatabase& Db() { return *Quarn::Core::CommonGameplayFacade::_db(); }

  SaveFolder saveFolder;
  std::optional<Engine::SaveDatabase> save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  Quarn::PoolHub* hub = nullptr;
  Engine::GameObject* squad = nullptr;
  Storage* storage = nullptr;
};

} // namespace AmmoTest
