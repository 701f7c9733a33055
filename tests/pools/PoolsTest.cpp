// Keyed pools, their hub and the fixed ring, on a running scene with templates from a temp folder.

#include "core/CommonGameplayFacade.h"
#include "core/PoolType.h"
#include "pools/ObjectPool.h"
#include "pools/Pool.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"
#include "pools/PoolsTypes.h"

#include "support/TempDir.h"

#include "engine/data/ResourceStore.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Quarn::Pool;
using Quarn::PoolHub;
using Quarn::PoolMember;
using Quarn::PoolType;
using Quarn::PoolTypeRef;

// Runs keyed pools, their hub and the fixed ring in a real scene, checking which object a spawn
// hands out and what state a returned one is in. Types are built in code or loaded from files in a
// temporary folder, and the hub is created inside a scene batch so that it wakes with its list
// already set. Spawns and returns then go through the hub to the pool of that type, which hands
// out waiting members first, then retired ones, and grows when it has neither. Because members are
// reused, many checks compare object addresses rather than names or counts.
class PoolsFixture : public ::testing::Test {
protected:
  // The component types are registered before anything loads a template, since the templates name
  // their components by class. The spark carries a PoolMember; the crate has a body instead, for
  // the ring's motion check.
  PoolsFixture() {
    Engine::Platform::RegisterTypes();
    Quarn::RegisterPoolsTypes();
    data.Write("templates/spark.json", R"({ "name": "Spark", "components": [ { "class": "PoolMember" } ] })");
    data.Write("templates/crate.json",
               R"({ "name": "Crate", "components": [ { "class": "BoxCollider" }, { "class": "Rigidbody" } ] })");
    data.Write("pools/sparks.json", R"({ "poolName": "Sparks", "template": "templates/spark.json", "size": 2 })");
    runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{data.Path()});
    Engine::Physics::Install(*runtime);
  }

  // Builds a pool type without a file of its own: the reference's path is simply the pool's name.
  // A failed load is a non-fatal check here because GoogleTest's fatal ones need a function
  // returning void.
  PoolTypeRef Type(const std::string& name, int size, int lifetime = 0,
                   const std::string& file = "templates/spark.json") {
    auto type = std::make_shared<PoolType>();
    type->poolName = name;
    type->size = size;
    type->lifetime = lifetime;
    auto loaded = Engine::ResourceStore::Of(*runtime).Load<Engine::ObjectTemplate>(file);
    EXPECT_TRUE(loaded.Ok());
    type->objectTemplate.Set(file, loaded.Value());
    return PoolTypeRef(name, type);
  }
  PoolHub& Hub(std::vector<PoolTypeRef> types = {}) {
    Engine::GameObject& object = scene().CreateObject("Hub");
    // Off the origin on purpose, so that a pool placed relative to the hub can be told from one
    // kept at the world's origin.
    object.GetTransform().SetPosition({5, 0, 0});
    scene().BeginBatch(); // Awake runs at commit, after the fields are set, as in a scene load
    auto& hub = object.AddComponent<PoolHub>();
    hub.SetPoolTypes(std::move(types));
    scene().EndBatch(true);
    return hub;
  }
  Engine::Scene& scene() { return runtime->ActiveScene(); }

  // Declared before the runtime and so destroyed after it: the folder outlives whatever reads from
  // it.
  TestSupport::TempDir data;
  std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(PoolsFixture, PoolTypeLoadsFromItsFile) {
  auto loaded = Engine::ResourceStore::Of(*runtime).Load<PoolType>("pools/sparks.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value()->poolName, "Sparks");
  EXPECT_EQ(loaded.Value()->size, 2);
  // The file names no lifetime, so this checks the default.
  EXPECT_EQ(loaded.Value()->lifetime, 0);
  ASSERT_NE(loaded.Value()->objectTemplate.Get(), nullptr);
}

TEST_F(PoolsFixture, HubPrewarmsListedTypesUnderNamedChildren) {
  PoolTypeRef sparks = Type("Sparks", 3);
  PoolHub& hub = Hub({sparks});
  EXPECT_EQ(Quarn::Core::CommonGameplayFacade::_poolHub(), &hub);
  Pool* pool = hub.FindPool(sparks);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetGameObject().Name(), "Sparks");
  EXPECT_EQ(pool->GetTransform().Parent(), &hub.GetTransform());
  // The hub stands at x = 5, so a pool that took its parent's position would fail here.
  EXPECT_EQ(pool->GetTransform().Position(), glm::vec3(0)); // made at the origin, kept there
  EXPECT_EQ(pool->GetTransform().ChildCount(), 3u);
  for (Engine::Transform* child : pool->GetTransform().Children()) EXPECT_FALSE(child->GetGameObject().ActiveSelf());
  EXPECT_EQ(pool->AffectedText(), "3 / 3");
}

TEST_F(PoolsFixture, SpawnTakesTheOldestAndGrowsByOneWhenDry) {
  PoolTypeRef sparks = Type("Sparks", 2);
  PoolHub& hub = Hub({sparks});
  Pool* pool = hub.FindPool(sparks);
  // Copied before the first spawn, while the children still stand in the order they were made; the
  // next two spawns must follow that order.
  std::vector<Engine::Transform*> prefilled(pool->GetTransform().Children().begin(),
                                            pool->GetTransform().Children().end());
  Engine::GameObject* a = hub.Spawn(sparks, {1, 2, 3});
  Engine::GameObject* b = hub.Spawn(sparks, {4, 5, 6});
  EXPECT_EQ(&a->GetTransform(), prefilled[0]);
  EXPECT_EQ(&b->GetTransform(), prefilled[1]);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
  Engine::GameObject* c = hub.Spawn(sparks, {0, 0, 0}); // the queue is empty: one more
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pool->GetTransform().ChildCount(), 3u);

  // A returned member is inactive, a child of its pool again and the last to be handed out.
  a->GetTransform().SetParent(nullptr);
  // The member was detached just before, so being under the pool again is the work of the return
  // itself.
  hub.Despawn(sparks, *a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Parent(), &pool->GetTransform());
  hub.Despawn(sparks, *b);
  // The third object is still out, so the queue holds a and then b, in the order they came back.
  EXPECT_EQ(hub.Spawn(sparks, {}), a);
  EXPECT_EQ(hub.Spawn(sparks, {}), b);
}

TEST_F(PoolsFixture, SizeZeroCreatesOnFirstSpawnAndReusesIt) {
  PoolTypeRef lazy = Type("Lazy", 0);
  // The hub starts with an empty list, so the spawn below has to add both the type and its pool.
  PoolHub& hub = Hub();
  Engine::GameObject* first = hub.Spawn(lazy, {});
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(hub.PoolTypes().size(), 1u); // a type never listed is appended on first use
  EXPECT_EQ(hub.FindPool(lazy)->GetGameObject().Name(), "Lazy");
  hub.Despawn(lazy, *first);
  EXPECT_EQ(hub.Spawn(lazy, {}), first);
}

TEST_F(PoolsFixture, DespawnOfAMemberAlreadyReturnedChangesNothing) {
  PoolTypeRef sparks = Type("Sparks", 1);
  PoolHub& hub = Hub({sparks});
  Engine::GameObject* a = hub.Spawn(sparks, {});
  hub.Despawn(sparks, *a);
  hub.Despawn(sparks, *a); // a second return: must not queue it twice
  // Had the second return queued it again, both spawns would give the same object. With one entry
  // in the queue, the second spawn has to grow the pool.
  Engine::GameObject* first = hub.Spawn(sparks, {});
  Engine::GameObject* second = hub.Spawn(sparks, {});
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a); // not the same member handed out to two callers
}

// Two members with a lifetime of 2 s, 120 frames. Both go out at frame 0; one is returned at frame
// 60 and spawned again at once, so its new lifetime ends near frame 180. At frame 121 the other is
// back while this one is still out, and at frame 181 both are back.
TEST_F(PoolsFixture, LifetimeReturnsMembersOnceEvenWhenReturnedEarly) {
  PoolTypeRef timed = Type("Timed", 2, 2);
  PoolHub& hub = Hub({timed});
  Pool* pool = hub.FindPool(timed);
  Engine::GameObject* early = hub.Spawn(timed, {});
  Engine::GameObject* late = hub.Spawn(timed, {});
  runtime->RunFrames(60); // 1 s
  EXPECT_TRUE(early->GetComponent<PoolMember>()->IsHiding());
  hub.Despawn(timed, *early);
  // Out again before the old timer would have fired, with a new lifetime of its own.
  EXPECT_EQ(hub.Spawn(timed, {}), early);
  runtime->RunFrames(61); // 2 s after the first spawns
  EXPECT_FALSE(late->ActiveSelf());
  EXPECT_TRUE(early->ActiveSelf()) << "the first timer must have stopped when it was returned";
  runtime->RunFrames(60);
  EXPECT_FALSE(early->ActiveSelf());
  // Counts both members once each: neither the early return nor a leftover timer queued one twice.
  EXPECT_EQ(pool->WaitingInactiveCount(), 2);
}

TEST_F(PoolsFixture, RetiredMembersAreHandedOutAgainOnlyWhenNoneWaits) {
  PoolTypeRef sparks = Type("Sparks", 1);
  PoolHub& hub = Hub({sparks});
  Pool* pool = hub.FindPool(sparks);
  // Takes the one prefilled member, so the next spawn has to grow the pool to two.
  Engine::GameObject* spent = hub.Spawn(sparks, {1, 0, 0});
  Engine::GameObject* revived = hub.Spawn(sparks, {2, 0, 0}); // the pool grew by one
  spent->GetTransform().SetParent(nullptr);
  revived->GetTransform().SetParent(nullptr);
  // Both were detached first, so the checks can tell retiring, which leaves the parent alone, from
  // a return, which puts the member back under its pool.
  spent->GetComponent<PoolMember>()->Retire();
  revived->GetComponent<PoolMember>()->Retire();
  // Inactive where they ended, out of the queue, until the pool needs them.
  EXPECT_FALSE(spent->ActiveSelf());
  EXPECT_EQ(spent->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(spent->GetComponent<PoolMember>()->IsWaiting());
  // Activated again by its owner, a member is in use, no longer retired.
  revived->SetActive(true);
  EXPECT_FALSE(revived->GetComponent<PoolMember>()->IsRetired());

  // The queue is empty and one member is still retired, so that one is reused and moved back under
  // the pool.
  Engine::GameObject* waiting = hub.Spawn(sparks, {}); // none waits: the pool would grow
  EXPECT_EQ(waiting, spent);
  EXPECT_TRUE(spent->ActiveSelf());
  EXPECT_EQ(spent->GetTransform().Parent(), &pool->GetTransform());
  Engine::GameObject* grown = hub.Spawn(sparks, {});
  EXPECT_NE(grown, revived) << "a revived member is not handed out to a second caller";
  // The reused member and the new one. The revived member is still detached and so not among the
  // children.
  EXPECT_EQ(pool->GetTransform().ChildCount(), 2u);
}

TEST_F(PoolsFixture, DestroyedMembersDropOutOfTheQueue) {
  PoolTypeRef sparks = Type("Sparks", 2);
  PoolHub& hub = Hub({sparks});
  Pool* pool = hub.FindPool(sparks);
  Engine::GameObject& doomed = pool->GetTransform().Child(0)->GetGameObject();
  Engine::Destroy(doomed);
  // Destruction is deferred, so a frame has to pass before the object is really gone.
  runtime->Frame();
  // One of two prefilled members is left: the first spawn takes it and the second grows the pool,
  // with the destroyed one skipped.
  Engine::GameObject* a = hub.Spawn(sparks, {});
  Engine::GameObject* b = hub.Spawn(sparks, {});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

// The Icons type is not in the hub's list and is registered with its hand-placed pool. Sparks is
// listed, so the hand-placed one is a duplicate: the hub keeps another pool for it and logs one
// line.
TEST_F(PoolsFixture, HandPlacedPoolsRegisterUnderTheirOwnTypeAndDuplicatesStopRegistration) {
  PoolTypeRef sparks = Type("Sparks", 1);
  PoolTypeRef icons = Type("Icons", 1);
  Engine::GameObject& hubObject = scene().CreateObject("Hub");
  scene().BeginBatch();
  auto makePool = [&](const PoolTypeRef& type) -> Pool& {
    Engine::GameObject& object = scene().CreateObject("Manual " + type.Path());
    auto& pool = object.AddComponent<Pool>();
    pool.Init(type); // set its type as the editor would: the hub's Init(none) prefills again
    return pool;
  };
  Pool& manualIcons = makePool(icons);
  Pool& duplicate = makePool(sparks);
  auto& hub = hubObject.AddComponent<PoolHub>();
  hub.SetPoolTypes({sparks});
  // Added before the duplicate, because registration stops at the duplicate and a pool after it
  // would be left out.
  hub.AddManualPool(manualIcons);
  hub.AddManualPool(duplicate);
  // Started before the batch ends, since the hub wakes and registers its pools inside EndBatch.
  Engine::Log::Capture capture;
  scene().EndBatch(true);
  EXPECT_EQ(hub.FindPool(icons), &manualIcons);
  EXPECT_NE(hub.FindPool(sparks), &duplicate);
  ASSERT_EQ(capture.Lines().size(), 1u);
}

TEST_F(PoolsFixture, ObjectPoolRingRecyclesInOrderAndStopsMotion) {
  auto& ring = scene().CreateObject("Ring").AddComponent<Quarn::Gameplay::ObjectPool>();
  // The inner try checks the message and rethrows, so the outer check still sees the exception's
  // type.
  EXPECT_THROW(
      {
        try {
          ring.Spawn();
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "Object pool isn't initialized!");
          throw;
        }
      },
      std::logic_error);
  auto crate = Engine::ResourceStore::Of(*runtime).Load<Engine::ObjectTemplate>("templates/crate.json");
  ASSERT_TRUE(crate.Ok());
  ring.Init(Engine::AssetRef<Engine::ObjectTemplate>("templates/crate.json", crate.Value()), 3);
  std::vector<Engine::GameObject*> handed;
  // Five spawns from a ring of three: the fourth and fifth give the first and second object again,
  // though nothing was returned.
  for (int i = 0; i < 5; ++i) {
    Engine::GameObject* object = ring.Spawn();
    handed.push_back(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetComponent<Engine::Rigidbody>()->Velocity(), glm::vec3(0));
    // Sets it moving after the check, so the zero velocity seen when the ring comes round again
    // must come from the ring.
    object->GetComponent<Engine::Rigidbody>()->SetVelocity({0, 5, 0});
  }
  EXPECT_EQ(handed[3], handed[0]);
  EXPECT_EQ(handed[4], handed[1]);
  EXPECT_NE(handed[0], handed[1]);
  EXPECT_NE(handed[1], handed[2]);
}

} // namespace

// A holder keeps the generation it saw beside its reference and compares the two later. The number
// changes when the member is spawned again, not when it is returned.
TEST_F(PoolsFixture, AHolderSeesTheMembersNextLifeAsANewGeneration) {
  PoolTypeRef sparks = Type("Sparks", 1);
  PoolHub& hub = Hub({sparks});
  Engine::GameObject* first = hub.Spawn(sparks, {});
  ASSERT_NE(first, nullptr);
  const Engine::Ref<Engine::GameObject> held(first);
  const std::uint32_t life = PoolMember::GenerationOf(*first);
  EXPECT_NE(life, 0u);
  EXPECT_TRUE(PoolMember::SameLife(first, life));

  hub.Despawn(sparks, *first);
  EXPECT_TRUE(PoolMember::SameLife(first, life)) << "waiting is still the life the holder saw";
  Engine::GameObject* again = hub.Spawn(sparks, {});
  ASSERT_EQ(again, first);
  // The Ref follows the object into its next life; the generation tells the holder it is another.
  ASSERT_NE(held.Get(), nullptr);
  EXPECT_FALSE(PoolMember::SameLife(held.Get(), life));
  EXPECT_TRUE(PoolMember::SameLife(again, PoolMember::GenerationOf(*again)));
  // A null object never matches, even with a generation that is current.
  EXPECT_FALSE(PoolMember::SameLife(nullptr, PoolMember::GenerationOf(*again)));
}
