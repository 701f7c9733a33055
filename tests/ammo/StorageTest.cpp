// The ammunition store in a level-like scene on the shipped data: pick-ups by overlap, the two
// stacks, the flight of each crate, hand-outs, upgrade crates, the gun copies, the win money.

#include "StorageScene.h"

#include "ammo/MagnetCollectables.h"
#include "ammo/ProjectileKind.h"
#include "ammo/StorageBar.h"

#include "core/GameStateMachine.h"
#include "utilities/SexyOverlap.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "support/DataFixtures.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

// GoogleTest builds a new fixture object for each test, so the StorageScene constructor runs again
// and a test starts with an empty store, its own save folder and its own frame count of pick-ups.
// A test can move the squad or spend the stock without restoring it.
class StorageFixture : public ::testing::Test, public AmmoTest::StorageScene {};

// Uses EXPECT rather than ASSERT so that a miss on one axis still reports the other two, and a
// caller's loop goes on to its remaining items. `what` tells those items apart in the output.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct Counters {
  int picked = 0;
  int rule = 0;
};

// The subscriptions capture `counters` by reference, so it must be a named local that outlives the
// last frame the test runs. Counting starts here: events raised before the call are not in the
// totals.
Counters& Count(Storage& storage, Counters& counters) {
  storage.OnPickedProjectile.Subscribe([&counters] { ++counters.picked; });
  storage.StockRuleMoment.Subscribe([&counters] { ++counters.rule; });
  return counters;
}

} // namespace

TEST_F(StorageFixture, RegistersAsTheScenesStoreAndCopiesEveryKnownKindIntoTheGun) {
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(Facade::_storage(), storage);
  Frames(1);
  // The list is read from the game data instead of a fixed number, so a projectile kind added to
  // the settings is covered without touching this test.
  const auto& kinds = Facade::_gameData()->allProjectiles;
  ASSERT_EQ(GunRoot().ChildCount(), kinds.size());
  for (const auto& kind : kinds) {
    Engine::GameObject* copy = storage->FakeProjectileInGun(kind.Get());
    ASSERT_NE(copy, nullptr) << kind.Path();
    EXPECT_FALSE(copy->ActiveSelf()) << kind.Path();
    ExpectNear(copy->GetTransform().LocalScale(), glm::vec3(storage->fakeProjectileScale), kind.Path());
    for (auto* body : copy->GetComponentsInChildren<Engine::Rigidbody>(true)) EXPECT_FALSE(body->IsEnabled());
    for (auto* collider : copy->GetComponentsInChildren<Engine::Collider>(true)) EXPECT_FALSE(collider->IsEnabled());
  }
}

TEST_F(StorageFixture, SlotsFillRowsFrontToBackThenLayersUpwards) {
  struct Slot {
    int crate; // 1-based, as a player counts them
    glm::vec3 local;
  };
  // The table pins six crates to a row, three rows to a layer and 0.8 between layers. Crate 19 has
  // index 18, which is one full layer of 3 x 6, so it is back at the first place of the front row,
  // one layer up.
  const Slot slots[] = {{1, {0, 0, 0.4f}},   {6, {1.0f, 0, 0.4f}},   {7, {0, 0, 0}},
                        {13, {0, 0, -0.4f}}, {18, {1.0f, 0, -0.4f}}, {19, {0, 0.8f, 0.4f}}};
  for (const Slot& slot : slots)
    ExpectNear(storage->SlotPosition(slot.crate - 1), slot.local, "crate " + std::to_string(slot.crate));
}

// Crates are taken one per pass so that their order is fixed. With only seven crates none is left
// out of the pile, so the n-th shown crate is also the n-th counted one and can be checked against
// SlotPosition(n).
TEST_F(StorageFixture, PickedCratesFlyIntoTheirSlotsOnThePile) {
  Counters counters;
  Count(*storage, counters);
  PickUpOneByOne(7);
  ASSERT_EQ(storage->ProjectilesCount(), 7);
  EXPECT_EQ(counters.picked, 7);
  EXPECT_EQ(counters.rule, 7);
  // 0.6 s is 36 frames, long enough for the last flight to end. Checked earlier, positions and
  // scales would be those of crates still on their way.
  Advance(0.6);
  const auto& shown = storage->VisualStack();
  ASSERT_EQ(shown.size(), 7u);
  for (int n = 0; n < 7; ++n) {
    ProjectileContainer* crate = shown[static_cast<std::size_t>(n)].Get();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform().Parent(), &StackRoot());
    ExpectNear(crate->GetTransform().LocalPosition(), storage->SlotPosition(n), "shown crate " + std::to_string(n));
    ExpectNear(crate->GetTransform().LocalScale(), glm::vec3(0.4f), "scale");
    EXPECT_TRUE(crate->leaveIt);
    EXPECT_EQ(crate->GetGameObject().Layer(), storage->pickedUpLayer);
    EXPECT_FALSE(crate->containerModel.Get()->ActiveSelf());
    EXPECT_TRUE(crate->projectileModel.Get()->ActiveSelf());
  }
  ExpectNear(shown[6].Get()->GetTransform().LocalPosition(), {0, 0, 0}, "the 7th crate opens the second row");
}

// Crates 1 to 15 are shown one by one and from 16 to 40 only the even ones, so 16 stays on the
// pile and 17 is the first to be counted without being shown.
TEST_F(StorageFixture, SixteenthCrateIsShownSeventeenthShrinksBackIntoItsPoolButStaysCounted) {
  PickUpOneByOne(15);
  ProjectileContainer& sixteenth = Drop();
  Frames(storage->framesSkip);
  ProjectileContainer& seventeenth = Drop("crate", 3);
  Frames(storage->framesSkip);
  EXPECT_EQ(storage->ProjectilesCount(), 17);
  ASSERT_EQ(storage->VisualStack().size(), 16u);
  EXPECT_EQ(storage->VisualStack().back().Get(), &sixteenth);
  // `leaveIt` separates the two outcomes: it is set on a crate that stays on the pile and clear on
  // one that goes back to its pool after the flight.
  EXPECT_FALSE(seventeenth.leaveIt);
  EXPECT_FALSE(InPool(seventeenth)) << "still flying";
  Advance(0.5);
  EXPECT_TRUE(InPool(seventeenth));
  EXPECT_EQ(seventeenth.GetGameObject().Layer(), Facade::_gameData()->ContainerLayer);
  EXPECT_TRUE(seventeenth.containerModel.Get()->ActiveSelf());
  EXPECT_FALSE(seventeenth.projectileModel.Get()->ActiveSelf());
  EXPECT_TRUE(seventeenth.RB()->DetectCollisions());
  // Flown, shrunk to nothing and pooled: the next time a field drops it, it lies there full-sized.
  ExpectNear(seventeenth.GetTransform().LocalScale(), seventeenth.RestScale(), "scale back in the pool");
  EXPECT_FALSE(sixteenth.GetComponent<Quarn::PoolMember>()->IsWaiting());
  // A further second is 60 frames and so many pick-up passes, which would raise the count if the
  // returned crate could still be found by the overlap.
  Advance(1.0);
  EXPECT_EQ(storage->ProjectilesCount(), 17) << "a crate on its way is not picked up twice";
}

// The forty crates are dropped together and taken in one pass, so the thinning has to go by each
// crate's own number and not by the pass. The even numbers from 16 to 40 are 13, which makes 28
// shown.
TEST_F(StorageFixture, AboveFortyEveryThirdCrateIsShown) {
  PickUp(40);
  ASSERT_EQ(storage->ProjectilesCount(), 40);
  EXPECT_EQ(storage->VisualStack().size(), 15u + 13u) << "1..15 and the even ones from 16 to 40";
  std::vector<int> shownAt;
  // `count` is the stock after the pick-up, so a pile that grew means crate number `count` was
  // shown. 44 and 46 are even yet must be missing: above 40 the multiples of three replace the
  // even numbers.
  for (int count = 41; count <= 48; ++count) {
    const std::size_t before = storage->VisualStack().size();
    PickUp(1);
    if (storage->VisualStack().size() > before) shownAt.push_back(count);
  }
  EXPECT_THAT(shownAt, ::testing::ElementsAre(42, 45, 48));
}

TEST_F(StorageFixture, HandsOutTheLastPickedFirstAndShowsTheNextShotInTheGun) {
  // The gun copies are there after the first frame; without it the checks on the gun would find no
  // copy to show.
  Frames(1);
  PickUp(1, "crate");
  PickUp(1, "crate_bullet");
  // Kinds are compared by address, so this relies on the resource store giving the same loaded
  // template for the same path as the one the crates refer to.
  ProjectileKind arrow = &Template("templates/projectiles/arrow.json");
  ProjectileKind bullet = &Template("templates/projectiles/bullet.json");
  EXPECT_THAT(ShownInGun(), ::testing::ElementsAre("Bullet"));
  EXPECT_EQ(storage->GetProjectile(), bullet);
  EXPECT_EQ(storage->LastUsedProjectile(), bullet);
  EXPECT_THAT(ShownInGun(), ::testing::ElementsAre("Arrow"));
  EXPECT_EQ(storage->GetProjectile(), arrow);
  EXPECT_TRUE(ShownInGun().empty());
  const ProjectileStats* stats = ProjectileKindStats(arrow);
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->PoolTypePath, "assets/projectiles/arrow.pool.json");
  // The last used kind outlives the stock it came from: it is still set with the store empty, and
  // only this call resets it.
  storage->ClearLastProjectile();
  EXPECT_EQ(storage->LastUsedProjectile(), nullptr);
}

TEST_F(StorageFixture, HandingOutTheLastCrateEmptiesTheStorePlaysEmptyAndTheCrateRisesBackToItsPool) {
  Frames(1);
  PickUp(1);
  Advance(0.6);
  ProjectileContainer* crate = storage->VisualStack().at(0).Get();
  ASSERT_NE(crate, nullptr);
  const float height = crate->GetTransform().LocalPosition().y;
  Counters counters;
  Count(*storage, counters);
  Quarn::FeedbackPlayer& empty = *storage->emptyFeedback.Get();
  Quarn::FeedbackPlayer& buffs = *storage->storagePickUpFeedback.Get();
  const int buffsBefore = buffs.Plays();
  int emptyPlaysAtRule = -1;
  // Keeps the value of the first rule run only. The request runs the rule twice, and the second
  // run may come after the empty feedback and would overwrite the 0 with 1. The start value -1
  // shows a rule that never ran.
  storage->StockRuleMoment.Subscribe([&] {
    if (emptyPlaysAtRule < 0) emptyPlaysAtRule = empty.Plays();
  });

  EXPECT_NE(storage->GetProjectile(), nullptr);
  EXPECT_EQ(storage->ProjectilesCount(), 0);
  EXPECT_TRUE(storage->VisualStack().empty());
  EXPECT_EQ(empty.Plays(), 1);
  EXPECT_EQ(emptyPlaysAtRule, 0) << "the rule runs before the empty feedback";
  EXPECT_EQ(counters.rule, 2) << "once in UndoBuffs, once at the end of the request";
  EXPECT_EQ(buffs.Plays(), buffsBefore);
  EXPECT_TRUE(ShownInGun().empty());
  // 15 frames catch the crate halfway up. The 21 frames after the height check bring the total to
  // 0.6 s, by when it must be back in its pool.
  Advance(0.25);
  EXPECT_GT(crate->GetTransform().LocalPosition().y, height + 0.5f) << "rising";
  Advance(0.35);
  EXPECT_TRUE(InPool(*crate));
  EXPECT_FALSE(crate->leaveIt);
  EXPECT_TRUE(crate->containerModel.Get()->ActiveSelf());
  EXPECT_EQ(crate->GetGameObject().Layer(), Facade::_gameData()->ContainerLayer);
}

// The rule runs once here, against twice when the last crate is handed out: with nothing to take,
// no buffs are undone and only the run at the end of the request remains.
TEST_F(StorageFixture, AnEmptyStoreHandsOutNothingButStillRefreshesSpeedAndZoom) {
  Counters counters;
  Count(*storage, counters);
  EXPECT_EQ(storage->GetProjectile(), nullptr);
  EXPECT_EQ(counters.rule, 1);
  EXPECT_EQ(storage->emptyFeedback.Get()->Plays(), 0);
  EXPECT_EQ(storage->LastUsedProjectile(), nullptr);
}

// All three crates come in one pass, so the list shows the order within it. Feedback before rule
// would give 1, 2, 3, and running all the rules ahead of the feedbacks would give 0, 0, 0.
TEST_F(StorageFixture, ThePickUpRuleRunsBeforeThePickUpFeedbackOfEachCrate) {
  Quarn::FeedbackPlayer& buffs = *storage->storagePickUpFeedback.Get();
  std::vector<int> playsAtRule;
  storage->StockRuleMoment.Subscribe([&] { playsAtRule.push_back(buffs.Plays()); });
  PickUp(3);
  EXPECT_THAT(playsAtRule, ::testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(buffs.Plays(), 3);
}

TEST_F(StorageFixture, PickUpRunsOnlyOnFramesThatAreMultiplesOfFramesSkip) {
  while (Engine::Time::FrameCount() % 5 != 0) Frames(1); // the last frame run was a pick-up frame
  // The crate must be dropped right after a pick-up frame. If that was frame 10, frames 11 to 14
  // have to leave it lying and frame 15 takes it.
  Drop();
  Frames(4);
  EXPECT_EQ(storage->ProjectilesCount(), 0);
  Frames(1);
  EXPECT_EQ(storage->ProjectilesCount(), 1);
}

TEST_F(StorageFixture, UpgradeCratesJoinThePileWithoutPickUpEventsOrRuleRuns) {
  Counters counters;
  Count(*storage, counters);
  // Moving the squad off the origin shows that the crates start from the store's world position;
  // at the origin a local position would pass as well.
  squad->GetTransform().SetPosition({3, 0, -2});
  storage->CreateProjectilesUpgrade(Template("templates/ammo/crate_grenade.json"), 3);
  EXPECT_EQ(storage->ProjectilesCount(), 3);
  ASSERT_EQ(storage->VisualStack().size(), 3u);
  // Each new crate starts a unit above the store, unrotated, and flies from there onto its slot.
  const glm::vec3 madeAt = storage->GetTransform().Position() + glm::vec3(0, 1, 0);
  for (const Engine::Ref<ProjectileContainer>& shown : storage->VisualStack()) {
    ProjectileContainer* crate = shown.Get();
    ASSERT_NE(crate, nullptr);
    // No frame has run since the crates were made, so their flight has not moved them yet. A
    // Frames call before this loop would break the check.
    EXPECT_LT(glm::distance(crate->GetTransform().Position(), madeAt), 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product with the
    // identity is compared with 1.
    EXPECT_GT(std::abs(glm::dot(crate->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1 - 1e-5f);
  }
  EXPECT_EQ(counters.picked, 0);
  EXPECT_EQ(counters.rule, 0);
  EXPECT_EQ(storage->storagePickUpFeedback.Get()->Plays(), 0);
  // The per-crate feedback does play for upgrades, once for each of the three, while the store's
  // own pick-up feedback stays silent.
  EXPECT_EQ(storage->projectilePickUpFeedback.Get()->Plays(), 3);
  EXPECT_EQ(storage->GetStack().back().get(), &Template("templates/projectiles/grenade.json"));
}

TEST_F(StorageFixture, AKindWithoutAGunCopyShowsNothingInTheGun) {
  Frames(1);
  storage->CreateProjectilesUpgrade(Template("templates/ammo/crate.json"), 1);
  EXPECT_THAT(ShownInGun(), ::testing::ElementsAre("Arrow"));
  // A crate of a kind the settings do not list.
  ProjectileContainer& odd = Drop();
  auto other = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/combat/target.json");
  ASSERT_TRUE(other.Ok()) << other.Error();
  // The kind has to be swapped before the next pick-up pass reads it. The arrow shown until then
  // must also vanish, not stay on as the copy for an unlisted kind.
  odd.projectile.Set("templates/combat/target.json", other.Value());
  Frames(storage->framesSkip);
  EXPECT_EQ(storage->ProjectilesCount(), 2);
  EXPECT_TRUE(ShownInGun().empty());
}

TEST_F(StorageFixture, StorageBarIsTheCountOverFiftyUnclamped) {
  Engine::GameObject& barObject = scene.CreateObject("Storage bar");
  StorageBar& bar = barObject.AddComponent<StorageBar>();
  storage->CreateProjectilesUpgrade(Template("templates/ammo/crate.json"), 25);
  // 25 / 50 is 0.5 and, after 35 more, 60 / 50 is 1.2. Upgrade crates join the stock at once, so
  // no frames are needed between the steps.
  EXPECT_FLOAT_EQ(bar.Calculate(), 0.5f);
  storage->CreateProjectilesUpgrade(Template("templates/ammo/crate.json"), 35);
  EXPECT_EQ(storage->ProjectilesCount(), 60);
  EXPECT_FLOAT_EQ(bar.Calculate(), 1.2f);
}

// `crates` is the stock picked up, `shown` how many of them are on the pile. The payout goes by
// `shown`.
struct WinCase {
  int crates;
  int shown;
};

class StorageWin : public StorageFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(StorageWin, EachShownCrateTurnsIntoTwoMoneyOneEvery40Milliseconds) {
  const WinCase c = GetParam();
  // Set before the subscription below, so that this change is not recorded as a payment.
  Db().Money.SetValue(100);
  PickUp(c.crates);
  ASSERT_EQ(storage->ProjectilesCount(), c.crates);
  ASSERT_EQ(static_cast<int>(storage->VisualStack().size()), c.shown);
  Advance(0.6);
  std::vector<double> paidAt;
  Db().Money.Changed.Subscribe([&](std::int64_t) { paidAt.push_back(Engine::Time::Now()); });
  Quarn::Core::GameStateMachine* machine = Facade::_stateMachine();
  machine->Push<Quarn::Core::RunningState>();
  machine->Push<Quarn::Core::WinState>();
  // The shortest run of 1/60 s frames that covers 0.04 s is three, or 0.05 s, so each crate gets
  // that much, plus half a second to spare: 1.3 s for 16 crates.
  Advance(0.05 * c.shown + 0.5);
  EXPECT_EQ(Db().Money.Value(), 100 + 2 * c.shown);
  ASSERT_EQ(static_cast<int>(paidAt.size()), c.shown);
  for (std::size_t i = 1; i < paidAt.size(); ++i) EXPECT_GE(paidAt[i] - paidAt[i - 1], 0.04 - 1e-6) << i;
  EXPECT_TRUE(storage->VisualStack().empty());
  EXPECT_EQ(storage->ProjectilesCount(), c.crates) << "the count is not spent";
  // Quitting is called by hand because the process goes on; the preferences are read afterwards to
  // see that the payout reached the save and not just the value in memory.
  Quarn::Databases::GameProgressionDatabase::ApplicationQuit();
  EXPECT_EQ(save->Preferences().GetInt("Money", 0).Value(), 100 + 2 * c.shown);
}

// With 10 crates all are shown and the money ends at 120. With 17 one is hidden, so it ends at 132
// and not 134.
INSTANTIATE_TEST_SUITE_P(Shown, StorageWin, ::testing::Values(WinCase{10, 10}, WinCase{17, 16}));

TEST_F(StorageFixture, MagnetPullsBodiesItsOverlapTouchesAtSwallowForce) {
  Engine::GameObject& magnetObject = scene.CreateObject("Magnet");
  magnetObject.GetTransform().SetPosition({10, 0.25f, 0});
  magnetObject.AddComponent<Engine::SphereCollider>().SetRadius(3);
  auto& sensor = magnetObject.AddComponent<Quarn::Utilities::SexyOverlap>();
  sensor.SetLayer(Engine::Layers::MaskOf({"Container"}));
  sensor.SetFramesSkipBetween(1);
  auto& magnet = magnetObject.AddComponent<MagnetCollectables>();
  magnet.overlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(sensor);
  magnet.swallowForce = 7;
  // The magnet at x = 10 with radius 3 reaches to x = 13, so the crate at 12 is inside and the one
  // at 20 is not. Both lie far from the store at the origin, which would otherwise pick them up.
  Engine::GameObject* crate = hub->Spawn(PoolType("crate"), {12, 0.25f, 0});
  Engine::GameObject* far = hub->Spawn(PoolType("crate"), {20, 0.25f, 0});
  Frames(2);
  const glm::vec3 pull = crate->GetComponent<Engine::Rigidbody>()->Velocity();
  // Magnet and crate share the same height, so the pull runs along -x and nearly all of the speed
  // of 7 must show in that one component.
  EXPECT_LT(pull.x, -6.0f);
  EXPECT_NEAR(glm::length(pull), 7.0f, 0.5f);
  EXPECT_LT(glm::length(far->GetComponent<Engine::Rigidbody>()->Velocity()), 1.0f);
}

struct BrokenStore {
  const char* name;
  std::string component;
  std::string error; // after "<file>: /objects/0/components/0/"
};

// GoogleTest finds this overload through the namespace of BrokenStore, so it must stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenStore& c, std::ostream* out) { *out << c.name; }

class StorageData : public ::testing::TestWithParam<BrokenStore> {};

TEST_P(StorageData, ABadFieldIsOneLineNamingFileFieldAndWhatWasExpected) {
  // This suite does not use StorageScene, whose constructor registers the types elsewhere, so the
  // component classes must be registered here before a scene naming them is loaded.
  RegisterGameTypes();
  TestSupport::DataFolder data;
  // The component text becomes the first component of the first object, which is why the expected
  // message always holds /objects/0/components/0/ before the field name.
  data.Write("scenes/bad.json", R"({"objects": [{"name": "s", "components": [)" + GetParam().component + "]}]}");
  auto result = data.runtime.LoadSceneNow("bad");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), data.Describe("scenes/bad.json") + ": /objects/0/components/0/" + GetParam().error);
}

// The numbers sit just outside the allowed range, such as 0 where 1 is the least and 32 where 31
// is the most. The lambda turns `name` into the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, StorageData,
    ::testing::Values(BrokenStore{"NoPickUpFrames", R"({"class": "Storage", "framesSkip": 0})",
                                  "framesSkip: expected a frame count of 1 or more, found 0"},
                      BrokenStore{"EmptyRow", R"({"class": "Storage", "rowCount": 0})",
                                  "rowCount: expected a crate count of 1 or more, found 0"},
                      BrokenStore{"NoLayer", R"({"class": "Storage", "pickedUpLayer": 32})",
                                  "pickedUpLayer: expected a layer from 0 to 31, found 32"},
                      BrokenStore{"CrateWithoutKind", R"({"class": "ProjectileContainer"})",
                                  "projectile: expected a projectile template, found nothing"},
                      BrokenStore{"NegativeFlight", R"({"class": "FeedbackPutProjectile", "grabScaleDuration": -1})",
                                  "grabScaleDuration: expected a duration of 0 or more, found -1"}),
    [](const auto& info) { return std::string(info.param.name); });
