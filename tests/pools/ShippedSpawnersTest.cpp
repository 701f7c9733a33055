// The shipped spawner templates and the confetti pool type load and work in a scene built from
// the shipped data.

#include "core/CommonGameplayFacade.h"
#include "game/GameTypes.h"
#include "pools/FastConfettiMaker.h"
#include "pools/PoolHub.h"
#include "pools/SpawnTrigger.h"
#include "pools/TimeSpawner.h"

#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that the game's real data folder still works with the code that reads it. Templates are
// loaded through the resource store and placed in a live scene, frames are run, and the results
// are judged by counting objects by name. The timings and names expected here therefore depend on
// the data as well as the code, so an edit to either can break a test.
class ShippedSpawners : public ::testing::Test {
protected:
  ShippedSpawners() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime);
  }
  // A failed load is reported here with its error and gives null, so callers assert on the result
  // before they go on.
  Engine::GameObject* Place(const std::string& file, glm::vec3 position) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(file);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (!loaded.Ok()) return nullptr;
    return Engine::Instantiate(*loaded.Value(), position, glm::quat(1, 0, 0, 0));
  }
  int CountNamed(const std::string& name) {
    int count = 0;
    for (std::size_t i = 0; i < runtime.ActiveScene().ObjectCount(); ++i)
      if (runtime.ActiveScene().ObjectAt(i).Name() == name) ++count;
    return count;
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
};

TEST_F(ShippedSpawners, EveryTemplateLoads) {
  for (const char* file : {"templates/spawners/crate_drop.json", "templates/spawners/supply_trigger.json",
                           "templates/spawners/timed_supply.json", "templates/spawners/confetti_stream.json",
                           "templates/effects/confetti.json"}) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(file);
    EXPECT_TRUE(loaded.Ok()) << file << ": " << loaded.Error();
  }
  auto pool = Engine::ResourceStore::Of(runtime).Load<Quarn::PoolType>("assets/effects/confetti.pool.json");
  ASSERT_TRUE(pool.Ok()) << pool.Error();
  // Both must be above 0: bursts are then made in advance and go back by themselves, which the
  // reuse check in the stream test relies on.
  EXPECT_GT(pool.Value()->size, 0);
  EXPECT_GT(pool.Value()->lifetime, 0);
}

TEST_F(ShippedSpawners, CrateDropAndTimedSupplyDropCrates) {
  ASSERT_NE(Place("templates/spawners/crate_drop.json", {0, 4, 0}), nullptr);
  ASSERT_NE(Place("templates/spawners/timed_supply.json", {3, 1, 0}), nullptr);
  runtime.RunFrames(2);
  EXPECT_EQ(CountNamed("Crate arrow"), 1); // the drop's first crate
  // Frame 182, about 3 s in, is past the supply's 2 s delay.
  runtime.RunFrames(60 * 3);
  EXPECT_EQ(CountNamed("Crate arrow"), 2); // the timed supply's one crate after 2 s
  runtime.RunFrames(60 * 3);
  EXPECT_EQ(CountNamed("Crate arrow"), 3); // the drop's second, 3 to 5 s after its first
}

TEST_F(ShippedSpawners, SupplyTriggerDropsOneCrateWhenTheSquadWalksIn) {
  ASSERT_NE(Place("templates/spawners/supply_trigger.json", {0, 1, 0}), nullptr);
  Engine::GameObject& member = runtime.ActiveScene().CreateObject("Member");
  // Starts 10 units away on the watched layer, so the first frames settle with nobody inside.
  member.GetTransform().SetPosition({0, 1, 10});
  member.SetLayer(Engine::Layers::IndexOf("Player"));
  member.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
  member.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  runtime.RunFrames(3);
  const int before = CountNamed("Crate arrow") + CountNamed("Crate bullet");
  EXPECT_EQ(before, 0);
  member.GetTransform().SetPosition({0, 1, 0});
  runtime.RunFrames(3);
  // The crate may be of either kind, so the two names are added up and the sum must be one.
  EXPECT_EQ(CountNamed("Crate arrow") + CountNamed("Crate bullet"), 1);
}

TEST_F(ShippedSpawners, ConfettiStreamShowsPooledConfetti) {
  Engine::GameObject* stream = Place("templates/spawners/confetti_stream.json", {0, 2, 0});
  ASSERT_NE(stream, nullptr);
  runtime.RunFrames(60 * 4);
  auto* maker = stream->GetComponent<Quarn::Gameplay::FastConfettiMaker>();
  EXPECT_GT(maker->SpawnedCount(), 20);
  // The maker counts spawns while the scene holds instances, so fewer instances than spawns means
  // that some were used again.
  EXPECT_LT(CountNamed("Confetti"), maker->SpawnedCount()) << "the bursts come from the pool";
}

} // namespace
