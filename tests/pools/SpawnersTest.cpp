// The spawners on a running headless scene: templates written to a temp folder, time advanced by
// whole frames of 1/60 s, contacts from the physics service.

#include "core/CommonGameplayFacade.h"
#include "core/PoolType.h"
#include "core/Unit.h"
#include "pools/CloneSpawner.h"
#include "pools/FastConfettiMaker.h"
#include "pools/ObjectPool.h"
#include "pools/PlayerSpawnUtilityPanel.h"
#include "pools/Pool.h"
#include "pools/PoolHub.h"
#include "pools/PoolsTypes.h"
#include "pools/SpawnTrigger.h"
#include "pools/TemplatePlacer.h"
#include "pools/TemplateSpawner.h"
#include "pools/TimeSpawnTrigger.h"
#include "pools/TimeSpawner.h"

#include "utilities/EnumerableSugar.h"
#include "utilities/QMath.h"

#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Quarn::Gameplay;
using Engine::AssetRef;
using Engine::GameObject;
using Engine::ObjectTemplate;

// Puts each spawner component on an object in a headless scene, advances whole frames and counts
// or inspects the copies that appear. The fixtures write small templates to a temporary folder,
// seed the random source and create the runtime with physics, and the tests then set the
// components up before running the first frame. Copies are mostly found by name, since each
// template has its own. Timing is checked as frame numbers at 60 frames a second, so a wait of 1 s
// is about 60 frames. The later tests load broken and borderline component data and compare the
// exact error text.
constexpr int kSquadLayer = 7;

// Base of the fixtures below. Each test gets a new instance, and so its own folder, runtime and
// scene.
class SpawnersFixture : public ::testing::Test {
protected:
  SpawnersFixture() {
    Engine::Platform::RegisterTypes();
    Quarn::RegisterPoolsTypes();
    // A fixed seed makes the drawn templates, delays and positions the same on every run, so
    // checks that rely on variety cannot fail by chance.
    Quarn::Utilities::QMath::Seed(15);
    data.Write("templates/red.json", R"({ "name": "Red" })");
    data.Write("templates/blue.json", R"({ "name": "Blue" })");
    data.Write("templates/spark.json", R"({ "name": "Spark", "components": [ { "class": "PoolMember" } ] })");
    data.Write("pools/sparks.json",
               R"({ "poolName": "Sparks", "template": "templates/spark.json", "size": 2, "lifetime": 1 })");
    runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{data.Path()});
    Engine::Physics::Install(*runtime);
  }

  // Gives a reference holding both path and loaded template, as a component's field needs. The
  // check is non-fatal because the function returns a value.
  AssetRef<ObjectTemplate> Template(const std::string& file) {
    auto loaded = Engine::ResourceStore::Of(*runtime).Load<ObjectTemplate>(file);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return {file, loaded.Value()};
  }
  // Calls give references with the same path and the type loaded from it, so a later call can be
  // used to look up the pool an earlier one created.
  Quarn::PoolTypeRef Sparks() {
    auto loaded = Engine::ResourceStore::Of(*runtime).Load<Quarn::PoolType>("pools/sparks.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return {"pools/sparks.json", loaded.Value()};
  }
  GameObject& Object(const std::string& name, glm::vec3 position = {}) {
    GameObject& object = scene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
  }
  // Counts inactive objects as well, but not those already marked for destruction, which stay in
  // the scene for a while.
  int CountNamed(const std::string& name) {
    int count = 0;
    for (std::size_t i = 0; i < scene().ObjectCount(); ++i)
      if (scene().ObjectAt(i).Name() == name && !scene().ObjectAt(i).IsDestroyPending()) ++count;
    return count;
  }
  Engine::Scene& scene() { return runtime->ActiveScene(); }

  // Declared before the runtime so that the folder is removed after the runtime is gone.
  TestSupport::TempDir data;
  std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(SpawnersFixture, TemplateSpawnerCopiesADrawnTemplateAsItsChildWithoutRotation) {
  GameObject& object = Object("Spawner", {3, 1, 2});
  // Turned on purpose: a copy that inherited the spawner's rotation would fail the check below.
  object.GetTransform().SetRotation(glm::quat(glm::vec3(0, 1.2f, 0)));
  auto& spawner = object.AddComponent<TemplateSpawner>();
  spawner.SetTemplates({Template("templates/red.json"), Template("templates/blue.json")});
  std::set<std::string> names;
  // Enough draws for both names to turn up: with even odds, missing one in 20 draws has a chance
  // of about 1 in 500,000.
  for (int i = 0; i < 20; ++i) {
    GameObject* copy = spawner.Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &object.GetTransform());
    EXPECT_TRUE(Quarn::Utilities::QMath::Almost(copy->GetTransform().Position(), glm::vec3(3, 1, 2), 1e-4f));
    // A quaternion and its negative are the same rotation, so the absolute dot product with the
    // identity is compared with 1.
    EXPECT_TRUE(Quarn::Utilities::QMath::Almost(
        glm::abs(glm::dot(copy->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f));
    names.insert(copy->Name());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Red", "Blue"}));

  spawner.SetTemplates({});
  try {
    spawner.Spawn();
    // Reached when nothing was thrown; FAIL records the failure and leaves the test.
    FAIL() << "an empty list must raise the random pick's error";
  } catch (const std::invalid_argument& error) {
    // Compared with the picker's own constant, so the wording can change in one place.
    EXPECT_STREQ(error.what(), Quarn::Utilities::EnumerableSugar::EmptyListError);
  }
}

TEST_F(SpawnersFixture, CloneSpawnerCopiesItsLiveChildrenActive) {
  GameObject& object = Object("Spawner", {0, 0, 4});
  GameObject& original = Object("Barrel");
  // With false the child keeps its local pose and so moves with its parent to z = 4, where the
  // copy is expected below. Keeping the world pose would leave it at the origin.
  original.GetTransform().SetParent(&object.GetTransform(), false);
  original.GetTransform().SetLocalScale({2, 2, 2});
  original.AddComponent<Engine::BoxCollider>().SetSize({1, 3, 1});
  auto& spawner = object.AddComponent<CloneSpawner>();
  runtime->Frame(); // the first frame collects the children
  ASSERT_EQ(spawner.Templates().size(), 1u);

  // The copy is of the object as it is now, not as it was loaded; hidden originals give live copies.
  original.GetComponent<Engine::BoxCollider>()->SetSize({1, 5, 1});
  // Deactivated after it was collected, so the check below shows that a copy is activated by
  // itself rather than taking over the original's state.
  original.SetActive(false);
  GameObject* copy = spawner.Spawn();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &original);
  EXPECT_EQ(copy->Name(), "Barrel");
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Parent(), &object.GetTransform());
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(0, 0, 4));
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(copy->GetComponent<Engine::BoxCollider>()->Size(), glm::vec3(1, 5, 1));
  // Copies are children too, but they are not drawn from.
  spawner.Spawn();
  // The list was filled once on the first frame. If it took in copies, later draws could copy
  // copies.
  EXPECT_EQ(spawner.Templates().size(), 1u);
}

TEST_F(SpawnersFixture, CloneSpawnerWithoutChildrenIsOneErrorNamingIt) {
  auto& spawner = Object("Empty spawner").AddComponent<CloneSpawner>();
  Engine::Log::Capture capture;
  // Several frames, to show that the error is logged once and not again on each frame.
  runtime->RunFrames(3);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(capture.Errors()[0], "CloneSpawner.Start: No children in spawner! (CloneSpawner on 'Empty spawner')");
  EXPECT_THROW(spawner.Spawn(), std::runtime_error);
}

// The trigger works with whichever spawner shares its object: first one that draws templates, then
// a ring of two, whose third spawn gives the first object again.
TEST_F(SpawnersFixture, SpawnTriggerFiresTheSpawnerBesideIt) {
  GameObject& withTemplates = Object("Templates", {1, 0, 0});
  withTemplates.AddComponent<TemplateSpawner>().SetTemplates({Template("templates/red.json")});
  auto& first = withTemplates.AddComponent<SpawnTrigger>();
  GameObject* red = first.Trigger();
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Name(), "Red");

  GameObject& withRing = Object("Ring");
  auto& ring = withRing.AddComponent<ObjectPool>();
  ring.Init(Template("templates/blue.json"), 2);
  auto& second = withRing.AddComponent<SpawnTrigger>();
  GameObject* a = second.Trigger();
  GameObject* b = second.Trigger();
  EXPECT_NE(a, b);
  EXPECT_EQ(second.Trigger(), a);

  // An event list fires it by name.
  Engine::EventList events;
  // The call is bound by a string of class and method name, so renaming either breaks it; the
  // result tells whether it was found.
  ASSERT_TRUE(events.AddPersistentCall(withTemplates, "SpawnTrigger.Trigger").Ok());
  events.Invoke();
  // One from the direct call and one from the event.
  EXPECT_EQ(CountNamed("Red"), 2);

  auto& lonely = Object("Lonely").AddComponent<SpawnTrigger>();
  Engine::Log::Capture capture;
  // With no spawner beside it the trigger returns null and logs its object's name instead of
  // throwing.
  EXPECT_EQ(lonely.Trigger(), nullptr);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("'Lonely'"), std::string::npos) << capture.Errors()[0];
}

// A box zone with a spawn trigger that watches one layer. The zone and trigger are built by member
// initialisers, which run in order of declaration before the constructor's body, so the zone must
// stay declared above the trigger.
class EntryFixture : public SpawnersFixture {
protected:
  // Runs once both members exist: it makes the box a trigger volume, gives the zone a spawner to
  // fire and picks the layer.
  EntryFixture() {
    zone.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<TemplateSpawner>().SetTemplates({Template("templates/red.json")});
    trigger.SetEnterLayers(Engine::LayerMask::Of(kSquadLayer));
  }
  // Makes a small ball that starts well clear of the zone. Its body is kinematic, so it stays
  // where a test puts it and does not fall.
  GameObject& Mover(const std::string& name, int layer) {
    GameObject& object = Object(name, kOutside);
    object.SetLayer(layer);
    object.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    return object;
  }
  // Sets the position directly and then runs a few frames, so that physics can report the contact
  // or its end before the test counts.
  void MoveTo(GameObject& object, glm::vec3 position) {
    object.GetTransform().SetPosition(position);
    runtime->RunFrames(3);
  }
  // The zone reaches from -2 to 2 along z, so a ball of radius 0.3 at z = 10 is far outside.
  static constexpr glm::vec3 kOutside{0, 0, 10};
  // The collider is added in here so that it is already on the object when the trigger component
  // is added.
  GameObject& zone = [this]() -> GameObject& {
    GameObject& object = Object("Zone");
    object.AddComponent<Engine::BoxCollider>().SetSize({4, 2, 4});
    return object;
  }();
  SpawnTrigger& trigger = zone.AddComponent<SpawnTrigger>();
};

// The trigger fires when the number of watched colliders inside goes from none to one, not at each
// contact. The test follows that number: 1 fires, 2 does not, down to 1 and up again does not,
// down to 0 and up to 1 fires again.
TEST_F(EntryFixture, FiresOncePerEntryOfTheLayersItWatches) {
  GameObject& one = Mover("Member 1", kSquadLayer);
  GameObject& two = Mover("Member 2", kSquadLayer);
  GameObject& stranger = Mover("Stranger", 0);
  runtime->RunFrames(2);

  MoveTo(stranger, {0, 0, 0});
  EXPECT_EQ(CountNamed("Red"), 0) << "a layer it does not watch";
  MoveTo(one, {0.5f, 0, 0});
  EXPECT_EQ(CountNamed("Red"), 1);
  MoveTo(two, {-0.5f, 0, 0});
  EXPECT_EQ(CountNamed("Red"), 1) << "the second collider of the same group is the same entry";
  // The stranger still stands in the zone but is not counted.
  EXPECT_EQ(trigger.InsideCount(), 2);
  MoveTo(one, kOutside);
  MoveTo(one, {0.5f, 0, 0});
  EXPECT_EQ(CountNamed("Red"), 1) << "one stayed inside all along";
  MoveTo(one, kOutside);
  MoveTo(two, kOutside);
  EXPECT_EQ(trigger.InsideCount(), 0);
  MoveTo(two, {0, 0, 0});
  EXPECT_EQ(CountNamed("Red"), 2) << "a new entry after all had left";

  // One that is switched off inside no longer counts as inside.
  two.SetActive(false);
  runtime->RunFrames(2);
  MoveTo(one, {0.5f, 0, 0});
  // The switched-off member left the zone empty, so this arrival counts as a first one. Had it
  // still been counted, no third copy would appear.
  EXPECT_EQ(CountNamed("Red"), 3);
}

TEST_F(SpawnersFixture, TimeSpawnTriggerFiresOnceAfterItsDelay) {
  GameObject& object = Object("Timed");
  object.AddComponent<TemplateSpawner>().SetTemplates({Template("templates/red.json")});
  object.AddComponent<TimeSpawnTrigger>().SetDelayBetweenSpawns(1.0f);
  // The delay is 60 frames: nothing by frame 55, one copy by frame 65. The margins on both sides
  // keep the test free of the exact frame.
  runtime->RunFrames(55);
  EXPECT_EQ(CountNamed("Red"), 0);
  runtime->RunFrames(10);
  EXPECT_EQ(CountNamed("Red"), 1);
  // Five more delays pass without another copy, unlike the repeating time spawner.
  runtime->RunFrames(300);
  EXPECT_EQ(CountNamed("Red"), 1);

  GameObject& now = Object("Now");
  now.AddComponent<TemplateSpawner>().SetTemplates({Template("templates/blue.json")});
  // Keeps the default delay, which the check below treats as 0.
  now.AddComponent<TimeSpawnTrigger>();
  GameObject& hidden = Object("Hidden");
  hidden.AddComponent<TemplateSpawner>().SetTemplates({Template("templates/blue.json")});
  hidden.AddComponent<TimeSpawnTrigger>().SetDelayBetweenSpawns(0.5f);
  runtime->Frame();
  // Two objects would make blue copies; the hidden one still waits for its half second, so this
  // copy comes from the other.
  EXPECT_EQ(CountNamed("Blue"), 1) << "a delay of 0 fires on the first frame";
  hidden.SetActive(false); // deactivated before its time: it never fires
  runtime->RunFrames(120);
  EXPECT_EQ(CountNamed("Blue"), 1);
}

// Turns spawning into frame numbers that tests can compare.
class TimeSpawnerFixture : public SpawnersFixture {
public:
  int CountRed() { return CountNamed("Red"); }

protected:
  // Places the spawner away from the origin and turned, so that a copy made with a default pose
  // would be noticed. The range is in seconds, shortest and longest.
  TimeSpawner& Make(glm::vec2 range) {
    GameObject& object = Object("Dropper", {2, 6, -1});
    object.GetTransform().SetRotation(glm::quat(glm::vec3(0, 0.7f, 0)));
    auto& spawner = object.AddComponent<TimeSpawner>();
    spawner.SetTemplate(Template("templates/red.json"));
    spawner.SetDelayBetweenSpawns(range);
    return spawner;
  }
  // Runs the frames one by one and returns those in which the number of copies changed. Numbering
  // starts at 1 in each call, so gaps can be compared within one result but not across calls.
  std::vector<int> Frames(int frames) {
    std::vector<int> at;
    int before = CountRed();
    for (int frame = 1; frame <= frames; ++frame) {
      runtime->Frame();
      const int now = CountRed();
      if (now != before) at.push_back(frame);
      EXPECT_LE(now - before, 1) << "one copy per frame at most";
      before = now;
    }
    return at;
  }
};

TEST_F(TimeSpawnerFixture, FirstCopyOnTheFirstFrameThenEveryDrawnDelay) {
  TimeSpawner& spawner = Make({2, 4});
  const std::vector<int> at = Frames(60 * 20);
  // The longest gap allowed is 241 frames, so 1200 frames hold at least the copies at 1, 242, 483,
  // 724 and 965, which makes five.
  ASSERT_GE(at.size(), 5u);
  EXPECT_EQ(at[0], 1);
  std::set<int> gaps;
  for (std::size_t i = 1; i < at.size(); ++i) {
    const int gap = at[i] - at[i - 1];
    EXPECT_GE(gap, 120);
    // 4 s are 240 frames; one more is allowed because a wait ends on a whole frame and rounding
    // may push it to the next.
    EXPECT_LE(gap, 241);
    gaps.insert(gap);
  }
  // Five copies give at least four gaps, of which three must differ.
  EXPECT_GT(gaps.size(), 2u) << "the delay is drawn afresh each time";

  // Copies stand at the spawner's pose, without a parent.
  for (std::size_t i = 0; i < scene().ObjectCount(); ++i) {
    GameObject& object = scene().ObjectAt(i);
    if (object.Name() != "Red") continue;
    EXPECT_EQ(object.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Quarn::Utilities::QMath::Almost(object.GetTransform().Position(), glm::vec3(2, 6, -1), 1e-4f));
    EXPECT_EQ(object.GetTransform().Rotation(), spawner.GetTransform().Rotation());
  }
}

TEST_F(TimeSpawnerFixture, CountsFollowScaledTimeAndStopWhenDisabled) {
  TimeSpawner& spawner = Make({1, 1});
  // 210 frames at a fixed delay of 60: copies at frames 1, 61, 121 and 181, with the next wait
  // already half over.
  EXPECT_EQ(Frames(60 * 3 + 30).size(), 4u); // 0, 1, 2 and 3 s
  Engine::Time::SetTimeScale(0.5f);
  const std::vector<int> slowed = Frames(60 * 4);
  // The scale is static and would carry over into later tests. It is put back before the fatal
  // check below, which would leave the test early.
  Engine::Time::SetTimeScale(1.0f);
  // The rest of the running wait takes about 60 slowed frames and the next full one 120, so 240
  // frames hold two copies.
  ASSERT_EQ(slowed.size(), 2u);
  EXPECT_NEAR(slowed[1] - slowed[0], 120, 1) << "1 s of game time is 120 frames at half speed";
  spawner.SetEnabled(false);
  EXPECT_TRUE(Frames(60 * 3).empty());
}

TEST_F(SpawnersFixture, TimeSpawnerWithoutItsTemplateStopsWithOneError) {
  auto& spawner = Object("Dropper").AddComponent<TimeSpawner>();
  spawner.SetDelayBetweenSpawns({1, 1});
  Engine::Log::Capture capture;
  // Two full delays, so an error repeated at every attempt would show up as more than one line.
  runtime->RunFrames(120);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("TimeSpawner 'Dropper'"), std::string::npos) << capture.Errors()[0];
  // It switches itself off, which is what keeps the error from repeating.
  EXPECT_FALSE(spawner.IsEnabled());
}

TEST_F(SpawnersFixture, ConfettiStreamsPooledEffectsAndReusesThem) {
  GameObject& object = Object("Confetti", {0, 3, 0});
  auto& maker = object.AddComponent<FastConfettiMaker>();
  maker.SetVfx(Sparks()); // lifetime 1 s, 2 made in advance
  // 0.26 s are 15.6 frames, so a wait ends on the 16th.
  maker.SetSpawnDelay(0.26f);
  maker.SetSpawnRange(1.5f);
  // Makes sure that the hub found after the first frame was not there before.
  ASSERT_EQ(Quarn::Core::CommonGameplayFacade::_poolHub(), nullptr);
  runtime->Frame();
  Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub();
  ASSERT_NE(hub, nullptr) << "the maker makes the hub a scene lacks";
  EXPECT_EQ(maker.SpawnedCount(), 1);

  // One effect every 16 frames (0.26 s); about four are out at a time and then go back.
  runtime->RunFrames(16 * 20);
  // One from the first frame and 20 from the 320 frames since.
  EXPECT_EQ(maker.SpawnedCount(), 21);
  Quarn::Pool* pool = hub->FindPool(Sparks());
  ASSERT_NE(pool, nullptr);
  // A lifetime of 60 frames over a spacing of 16 gives about four effects out at once; without
  // reuse there would be 21 children.
  EXPECT_LE(pool->GetTransform().ChildCount(), 5u) << "members are reused, not made for every effect";
  for (Engine::Transform* child : pool->GetTransform().Children()) {
    // The range is a distance either way on each axis around the maker, which stands at y = 3.
    const glm::vec3 offset = child->Position() - glm::vec3(0, 3, 0);
    EXPECT_LE(glm::abs(offset.x), 1.5f);
    EXPECT_LE(glm::abs(offset.y), 1.5f);
    EXPECT_LE(glm::abs(offset.z), 1.5f);
  }

  maker.SetEnabled(false);
  runtime->RunFrames(60);
  EXPECT_EQ(maker.SpawnedCount(), 21);
  // Turning the maker off stops new effects, but those already out still run through their last
  // second and return to the pool.
  EXPECT_EQ(pool->WaitingInactiveCount(), static_cast<int>(pool->GetTransform().ChildCount())) << "all back";
  maker.SetEnabled(true);
  // Checked before any frame has run: enabling spawns by itself, and the next effect follows a
  // full wait later.
  EXPECT_EQ(maker.SpawnedCount(), 22) << "enabled again, it streams again at once";
  runtime->RunFrames(16);
  EXPECT_EQ(maker.SpawnedCount(), 23);
}

TEST_F(SpawnersFixture, ConfettiWithAnUnloadedPoolTypeIsOneError) {
  auto& maker = Object("Confetti").AddComponent<FastConfettiMaker>();
  // A reference with a path but no loaded type, as when the file could not be found.
  maker.SetVfx(Quarn::PoolTypeRef("pools/missing.json", nullptr));
  maker.SetSpawnDelay(0.1f);
  Engine::Log::Capture capture;
  // At a delay of 0.1 s this is time for about ten attempts, yet one error is expected.
  runtime->RunFrames(60);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("FastConfettiMaker 'Confetti'"), std::string::npos) << capture.Errors()[0];
  EXPECT_EQ(maker.SpawnedCount(), 0);
}

TEST_F(SpawnersFixture, TemplatePlacerLaysOutOneCopyPerTemplateAtItsOffset) {
  // Red is listed twice to show that the list is laid out entry by entry, with repeats kept. The
  // row stands at x = 1, so positions relative to it differ from world positions.
  data.Write("templates/row.json", R"({ "name": "Row", "position": [1, 0, 0], "components": [
    { "class": "TemplatePlacer", "_templates": ["templates/red.json", "templates/blue.json", "templates/red.json"],
      "_offset": [0, 0, 2] } ] })");
  GameObject* row = Engine::Instantiate(*Template("templates/row.json").Get());
  ASSERT_NE(row, nullptr);
  auto* placer = row->GetComponent<TemplatePlacer>();
  ASSERT_EQ(placer->Templates().size(), 3u);
  EXPECT_EQ(placer->Offset(), glm::vec3(0, 0, 2));
  // Called directly, before any frame has run; the result follows the order of the list.
  const std::vector<GameObject*> placed = placer->Place();
  ASSERT_EQ(placed.size(), 3u);
  const char* names[] = {"Red", "Blue", "Red"};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->Name(), names[i]);
    EXPECT_EQ(placed[i]->GetTransform().Parent(), &row->GetTransform());
    // The offset grows with the index: z is 0, 2 and 4, while x stays at the row's 1.
    EXPECT_EQ(placed[i]->GetTransform().Position(), glm::vec3(1, 0, 2.0f * static_cast<float>(i)));
  }
}

// The panel is given the spot but not the player; it has to find the object with the Player
// component itself. The move happens inside OnValidate, so no frame is run.
TEST_F(SpawnersFixture, PlayerSpawnPanelMovesThePlayerToTheChosenSpot) {
  GameObject& player = Object("Squad", {0, 0, 0});
  player.AddComponent<Quarn::Core::Player>();
  GameObject& spot = Object("Spot B", {4, 0, 9});
  auto& panel = Object("Panel").AddComponent<PlayerSpawnUtilityPanel>();
  panel.SetCurrentSpawn(&spot);
  panel.OnValidate();
  EXPECT_EQ(player.GetTransform().Position(), glm::vec3(4, 0, 9));
}

// Each bad field fails the file's load with one line naming the file and the field.
TEST_F(SpawnersFixture, BadSpawnerDataFailsTheLoadNamingTheField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each entry has one bad field and valid values in whatever else it gives, so the message is not
  // left to the order of the checks. Both ends of a range are tried: [-0.5, 2] fails on the first
  // and [3, -1] on the second.
  const Case cases[] = {
      {R"({ "class": "TemplateSpawner" })",
       "/components/0/_templates: expected a list of one or more object templates, found nothing"},
      {R"({ "class": "TemplateSpawner", "_templates": [] })",
       "/components/0/_templates: expected a list of one or more object templates, found a list of 0"},
      {R"({ "class": "TimeSpawner", "_delayBetweenSpawns": [1, 2] })",
       "/components/0/template: expected an object template, found nothing"},
      {R"({ "class": "TimeSpawner", "template": "templates/red.json" })",
       "/components/0/_delayBetweenSpawns: expected a range of delays of 0 seconds or more, found nothing"},
      {R"({ "class": "TimeSpawner", "template": "templates/red.json", "_delayBetweenSpawns": [-0.5, 2] })",
       "/components/0/_delayBetweenSpawns: expected a range of delays of 0 seconds or more, found a list of 2"},
      {R"({ "class": "TimeSpawner", "template": "templates/red.json", "_delayBetweenSpawns": [3, -1] })",
       "/components/0/_delayBetweenSpawns: expected a range of delays of 0 seconds or more, found a list of 2"},
      {R"({ "class": "TimeSpawnTrigger", "_delayBetweenSpawns": -0.5 })",
       "/components/0/_delayBetweenSpawns: expected a delay of 0 seconds or more, found -0.5"},
      {R"({ "class": "FastConfettiMaker", "_spawnDelay": 0.1 })",
       "/components/0/vfx: expected a pool type, found nothing"},
      {R"({ "class": "FastConfettiMaker", "vfx": "pools/sparks.json", "_spawnDelay": -0.1 })",
       "/components/0/_spawnDelay: expected a delay of 0 seconds or more, found -0.1"},
      {R"({ "class": "FastConfettiMaker", "vfx": "pools/sparks.json", "_spawnDelay": 0.1, "_spawnRange": -1 })",
       "/components/0/_spawnRange: expected a range of 0 or more, found -1"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Every case gets its own path, so no load can be answered with the result of an earlier one.
    const std::string file = "templates/bad" + std::to_string(index++) + ".json";
    data.Write(file, std::string(R"({ "name": "Bad", "components": [ )") + c.component + " ] }");
    auto loaded = Engine::ResourceStore::Of(*runtime).Load<ObjectTemplate>(file);
    // Fatal, because the next line asks for an error that a successful load would not have.
    ASSERT_FALSE(loaded.Ok()) << c.component;
    // The whole text is compared: the full path of the file, then the place within it and what was
    // expected and found.
    EXPECT_EQ(loaded.Error(), (data.Path() / file).string() + ": " + c.message) << c.component;
  }
}

// The lower ends are valid: no wait between spawns and no delay between effects.
TEST_F(SpawnersFixture, ZeroDelaysLoad) {
  // A zero at the short end alone, at both ends, and as a single delay. These sit right beside the
  // negative values refused above.
  const char* const components[] = {
      R"({ "class": "TimeSpawner", "template": "templates/red.json", "_delayBetweenSpawns": [0, 2] })",
      R"({ "class": "TimeSpawner", "template": "templates/red.json", "_delayBetweenSpawns": [0, 0] })",
      R"({ "class": "FastConfettiMaker", "vfx": "pools/sparks.json", "_spawnDelay": 0 })",
  };
  int index = 0;
  for (const char* component : components) {
    const std::string file = "templates/zero" + std::to_string(index++) + ".json";
    data.Write(file, std::string(R"({ "name": "Zero", "components": [ )") + component + " ] }");
    auto loaded = Engine::ResourceStore::Of(*runtime).Load<ObjectTemplate>(file);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
  }
}

// A delay of zero must neither stall the spawner nor loop within a frame: four frames give four
// copies, for the time spawner and for the confetti maker alike.
TEST_F(TimeSpawnerFixture, NoDelayAtAllSpawnsOnceAFrame) {
  Make({0, 0});
  EXPECT_EQ(Frames(4), (std::vector<int>{1, 2, 3, 4}));
  // Added after the first four frames, so its count starts with its own first frame; the other
  // spawner goes on beside it without affecting that count.
  auto& maker = Object("Confetti").AddComponent<FastConfettiMaker>();
  maker.SetVfx(Sparks());
  maker.SetSpawnDelay(0);
  runtime->RunFrames(4);
  EXPECT_EQ(maker.SpawnedCount(), 4) << "a wait never ends in the frame it began";
}

} // namespace
