#pragma once
// The combat sandbox under fire that never stops: the scene as shipped, with targets that cannot
// die, so its turret goes on firing every projectile kind at them for as long as the run lasts.
// Shared by the tests that bound what a long fight keeps alive and the benchmark of its frame cost.
// Without crates (the loose boxes the grenades knock about) the physics cost no longer follows
// where the pile has drifted, which swings it several times over in either direction as the fight
// goes on: what is left is the cost of the fight itself.
// Needs CROPFIRE_DATA_DIR (the shipped data folder), the game's types and the demos.

#include "combat/Health.h"
#include "demos/DemoTypes.h"
#include "game/GameTypes.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

namespace TestSupport {

struct SustainedFire {
  std::unique_ptr<Engine::Runtime> runtime;

  enum class Crates { Kept, Removed };

  explicit SustainedFire(Crates crates = Crates::Kept) {
    RegisterGameTypes();
    RegisterDemoTypes();
    runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{CROPFIRE_DATA_DIR});
    Engine::Platform::Install(*runtime, Engine::PlatformOptions{true});
    if (auto loaded = runtime->LoadSceneNow("combat"); !loaded.Ok()) throw std::runtime_error(loaded.Error());
    for (Quarn::Gameplay::Health* health : Scene().FindAll<Quarn::Gameplay::Health>()) health->SetMaxPoints(1e9f, true);
    if (crates == Crates::Removed) {
      const int obstacle = Engine::Layers::IndexOf("Obstacle");
      for (Engine::Rigidbody* body : Scene().FindAll<Engine::Rigidbody>())
        if (body->GetGameObject().Layer() == obstacle) Engine::Destroy(body->GetGameObject());
      Frames(1);
    }
  }

  Engine::Scene& Scene() { return runtime->ActiveScene(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Frame();
  }
  std::size_t Objects() { return Scene().ObjectCount(); }
  std::size_t Bodies() { return Engine::PhysicsScene::Of(Scene()).World().BodyCount(); }
};

} // namespace TestSupport
