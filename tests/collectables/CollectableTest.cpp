// Coins and heal bonuses: the drop, the pick through real trigger contacts with the shipped
// picker, the money in the save database, the removal after the pick, and the errors.

#include "CollectablesScene.h"

#include "engine/data/SceneFile.h"

#include <glm/geometric.hpp>

#include <stdexcept>
#include <vector>

using namespace CollectablesTest;
using Quarn::Gameplay::Coin;

namespace {

// Adds one drop helper to the shared scene. Each test gets its own runtime, settings and seeded
// random draws, so a test may change the settings freely. The shared scene sets the push force to
// 0, so a dropped coin stays over the point it was given unless a test raises the force.
class Collectables : public CollectablesScene {
protected:
  // A shipped coin dropped at `at` (Init as an enemy calls it), worth `cost`.
  Coin& DropCoin(glm::vec3 at, int cost = 1) {
    Coin* coin = Spawn("templates/collectables/coin.json", at).GetComponent<Coin>();
    coin->_cost = cost;
    coin->Init(at, glm::vec3(0));
    return *coin;
  }
};

// Follows one coin through its whole life on the frame clock: the delay before it can be picked,
// the pick, the last second of the coin, then the longer life of the effect. Each wait starts
// where the one before it stopped, so frames added in between must be counted in the later checks.
TEST_F(Collectables, ACoinOfCostFiveAddsFiveOnceAndGoesOneSecondAfterThePick) {
  BuildSquad({0, 0, 0});
  int picks = 0;
  Engine::GameObject* pickedBy = nullptr;
  picker->Picked.Subscribe([&](Engine::GameObject& by) {
    ++picks;
    pickedBy = &by;
  });
  Engine::Log::Capture log;
  Coin& coin = DropCoin({0, 0.3f, 0}, 5);
  // The reference is taken while the coin still exists. Once the coin is removed, `coin` dangles,
  // and this is the only way left to ask whether the object is there.
  const Engine::Ref<Engine::GameObject> coinObject(&coin.GetGameObject());
  EXPECT_EQ(coin.GetGameObject().Layer(), LayerOf("Player"));

  // Dropped inside the picker, but on its own layer until the delay is over.
  const int waited = FramesUntil([&] { return coin.IsPicked(); });
  ASSERT_GE(waited, 0) << "never picked";
  // With the 0.5 s delay the pick is due at frame 30. The tolerance of two and a half frames
  // accepts 28 to 32, which leaves room for the layer change and the contact to land on
  // neighbouring frames.
  EXPECT_NEAR(waited * kFrame, settings->timeBeforePickableActivate, 2.5 * kFrame);
  EXPECT_EQ(coin.GetGameObject().Layer(), LayerOf("Pickable"));
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(pickedBy, &picker->GetGameObject());
  EXPECT_EQ(db->Money.Value(), 5);
  EXPECT_EQ(SavedMoney(), 5) << "money is stored as it changes";
  EXPECT_FALSE(coin.GetTransform().Find("Model")->GetGameObject().ActiveSelf()) << "the model goes at the pick";
  EXPECT_EQ(CountNamed("Coin pick"), 1);

  // Touching it again during its last second does nothing: out of the trigger and back in.
  coin.GetTransform().SetPosition({5, 0.3f, 0});
  // The two short waits let the physics see the coin leave the trigger and enter it again.
  // Together they use 6 of the coin's last 60 frames, so `coin` is still valid here.
  Frames(3);
  coin.GetTransform().SetPosition({0, 0.3f, 0});
  Frames(3);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(db->Money.Value(), 5);

  const int gone = FramesUntil([&] { return !coinObject.Get(); });
  // The 6 frames spent moving the coin out and back are added again, as the count only starts
  // after them. A removal 60 frames after the pick gives `gone` = 54.
  EXPECT_NEAR((gone + 6) * kFrame, 1.0, 2.5 * kFrame) << "removed 1 s after the pick";
  EXPECT_EQ(db->Money.Value(), 5);
  // The streamed part runs only when the check fails, so `front()` is not called on an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  // The pick effect stands at the picker and goes 3 s after the pick.
  Frames(static_cast<int>(1.8 / kFrame));
  // About 1 s to the removal plus 1.8 s makes 2.8 s since the pick, just before the effect ends.
  // The next 0.3 s carries the clock to about 3.1 s, just past it.
  EXPECT_EQ(CountNamed("Coin pick"), 1);
  Frames(static_cast<int>(0.3 / kFrame));
  EXPECT_EQ(CountNamed("Coin pick"), 0);
}

// Calls `Pick` directly on bare coins, with no drop, trigger or squad, so the frames counted from
// that call depend on the life time alone.
TEST_F(Collectables, ARemovalFollowsTheLifeTimeAfterPickAndBelowZeroKeepsTheCollectable) {
  struct Case {
    float lifeTime;
    int framesAfterPick; // frames after which the object must be gone; -1: never
  };
  for (const Case& c : {Case{1.0f, 60}, Case{0.0f, 1}, Case{-1.0f, -1}}) {
    Engine::GameObject& object = scene.CreateObject("Loose coin");
    Coin& coin = object.AddComponent<Coin>();
    coin._lifeTimeAfterPick = c.lifeTime;
    const Engine::Ref<Engine::GameObject> ref(&object);
    Engine::GameObject& owner = scene.CreateObject("Owner");
    coin.Pick(owner);
    if (c.framesAfterPick < 0) {
      // 300 frames are 5 s, five times the longest life time in the table.
      Frames(300);
      EXPECT_TRUE(ref.Get() && !ref.Get()->IsDestroyPending()) << "kept: " << c.lifeTime;
    } else {
      // Brackets the removal from both sides. For 1 s the coin must still be there after 59 frames
      // and be gone after 61; for 0 no frame runs before the first check, so the coin must outlive
      // the `Pick` call itself.
      Frames(c.framesAfterPick - 1);
      EXPECT_TRUE(ref.Get()) << "too early: " << c.lifeTime;
      Frames(2);
      EXPECT_FALSE(ref.Get()) << "gone: " << c.lifeTime;
    }
  }
}

TEST_F(Collectables, ASecondPickThrowsAlreadyPickedAndChangesNothing) {
  // The squad stands away from the origin, where the loose coin is made. The coin has no collider
  // either, so the two direct calls are the only picks.
  BuildSquad({10, 0, 10});
  Frames(1);
  Engine::GameObject& object = scene.CreateObject("Loose coin");
  Coin& coin = object.AddComponent<Coin>();
  coin._cost = 3;
  coin.Pick(picker->GetGameObject());
  EXPECT_EQ(db->Money.Value(), 3);
  try {
    coin.Pick(picker->GetGameObject());
    // Reached only when the second pick returns normally. It records the failure without leaving
    // the test, so the money is still checked below.
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Already picked!");
  }
  EXPECT_EQ(db->Money.Value(), 3);
  EXPECT_TRUE(coin.IsPicked());
}

// Measures the push as the velocity after a single step. Gravity is off and the coin hangs well
// above the ground, so nothing but the push adds to it.
TEST_F(Collectables, TheDropPushLiesInTheXYPlaneWithinTheUnitBoxWhateverThePointsPassed) {
  settings->pickUpFlyForce = 50;
  settings->timeBeforePickableActivate = 0;
  constexpr float kStep = 0.02f;
  // One step of a 1 kg body: velocity = force x step.
  const float most = settings->pickUpFlyForce * kStep;
  auto dropOnce = [&](glm::vec3 origin, glm::vec3 destination) {
    Engine::GameObject& object = scene.CreateObject("Flying coin");
    object.GetTransform().SetPosition({0, 20, 0});
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    object.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
    Coin& coin = object.AddComponent<Coin>();
    coin.Init(origin, destination);
    EXPECT_EQ(object.Layer(), LayerOf("Pickable")) << "no delay: pickable at once";
    runtime.Frame(kStep);
    const glm::vec3 velocity = body.Velocity();
    // Each coin goes before the next one is made at the same point, as two overlapping colliders
    // would push each other and spoil the measured velocity.
    Engine::Destroy(object);
    return velocity;
  };
  int negativeX = 0, negativeY = 0;
  std::vector<glm::vec3> seen;
  for (int i = 0; i < 40; ++i) {
    // The points differ in z, 3 against 9, so a push that followed them would show up in the z
    // check. The factor 1.001 below only allows for float rounding.
    const glm::vec3 v = dropOnce({1, 2, 3}, {-4, 0, 9});
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_LE(std::abs(v.x), most * 1.001f);
    EXPECT_LE(std::abs(v.y), most * 1.001f);
    negativeX += v.x < 0;
    negativeY += v.y < 0;
    seen.push_back(v);
  }
  // Both signs must turn up on both axes: 6 to 34 negatives out of 40 pass. The fixture seeds the
  // draws, so the counts do not vary from run to run.
  EXPECT_GT(negativeX, 5);
  EXPECT_LT(negativeX, 35);
  EXPECT_GT(negativeY, 5);
  EXPECT_LT(negativeY, 35);
  EXPECT_NE(seen[0], seen[1]);

  // The same draws with other points give the same pushes.
  Quarn::Utilities::QMath::Seed(99);
  const glm::vec3 first = dropOnce({0, 0, 0}, {0, 0, 0});
  // Seeding again rewinds the draws. Without it the second drop would take the next numbers, and
  // the two pushes would differ for that reason alone.
  Quarn::Utilities::QMath::Seed(99);
  const glm::vec3 second = dropOnce({50, -3, 8}, {-20, 1, 1});
  EXPECT_EQ(first, second);
}

TEST_F(Collectables, ADropWithoutABodyOrWithAnUnknownPickableLayerSaysSoOnce) {
  settings->Pickable = "Nowhere";
  settings->timeBeforePickableActivate = 0;
  Engine::Log::Capture log;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& object = scene.CreateObject("Bare coin");
    object.AddComponent<Coin>().Init({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(object.Layer(), 0);
  }
  const std::vector<std::string> errors = log.Errors();
  // Three drops give three missing body errors, one for each coin, but the unknown layer is
  // reported only at the first drop. That makes 3 + 1 = 4, with the layer line second. The size is
  // asserted first because the lines below index into the list.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "Coin on 'Bare coin': expected a Rigidbody on the object to push, found none");
  EXPECT_EQ(errors[1], "GameplaySettings: Pickable: expected the name of a physics layer, found \"Nowhere\"; drops "
                       "keep their own layer");
  EXPECT_EQ(errors[2], errors[0]);
  EXPECT_EQ(errors[3], errors[0]);
}

// Destroys objects while work scheduled for them is still waiting, then runs past every deadline.
// An error logged by late work that finds its object gone would fail the last check.
TEST_F(Collectables, DropsAndPicksWhoseObjectsGoFirstLeaveTheirDelayedWorkWithNothingToDo) {
  settings->pickUpFlyForce = 100;
  Engine::Log::Capture log;
  // Gone before their delay to the pickable layer: a coin and a power-up point.
  Coin& early = DropCoin({3, 0.3f, 3});
  Engine::Destroy(early.GetGameObject());
  Engine::GameObject& point = Spawn("templates/collectables/xp_point.json", {-3, 0.3f, 3});
  point.GetComponent<XPPoint>()->Init({-3, 0, 3}, {0, 0, 0});
  Engine::Destroy(point);
  // Gone before the removal its pick scheduled, and its pick effect gone before its 3 s.
  BuildSquad({0, 0, 0});
  Coin& picked = DropCoin({0, 0.3f, 0});
  ASSERT_GE(FramesUntil([&] { return picked.IsPicked(); }), 0);
  Engine::Destroy(picked.GetGameObject());
  Engine::Destroy(*scene.FindObject("Coin pick"));
  // 3.5 s outlasts all the delays left open above: 0.5 s to the pickable layer, 1 s to the coin's
  // removal and 3 s for the effect.
  Frames(static_cast<int>(3.5 / kFrame));
  EXPECT_EQ(CountNamed("Coin"), 0);
  EXPECT_EQ(CountNamed("Power-up point"), 0);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(Collectables, AHealBonusHealsTheMemberItsPickerSitsOnUpToTheMaximum) {
  struct Case {
    float damage;
    float expected;
  };
  // The member starts with 100 points and the bonus gives 25. 100 - 60 + 25 = 65 stays below the
  // maximum, while 100 - 10 + 25 = 115 is cut to 100.
  for (const Case& c : {Case{60, 65}, Case{10, 100}}) {
    BuildSquad({0, 0, 0});
    Frames(1);
    member->ApplyDamage(nullptr, c.damage);
    Quarn::InstantCureBonus* bonus =
        Spawn("templates/collectables/bonus.json", {0, 0.3f, 0}).GetComponent<Quarn::InstantCureBonus>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->_healPoints, 25.0f);
    bonus->Init({0, 0, 0}, {0, 0, 0});
    ASSERT_GE(FramesUntil([&] { return bonus->IsPicked(); }), 0);
    EXPECT_EQ(member->CurrentPoints(), c.expected) << "after " << c.damage;
    EXPECT_TRUE(bonus->GetTransform().Find("Heal burst")->GetGameObject().ActiveSelf());
    // The next case builds another squad at the same place. The old one must be gone by then, or
    // its picker could take the next bonus.
    Engine::Destroy(*squad);
    Frames(70);
  }
}

TEST_F(Collectables, ABonusPickedByAnObjectWithoutHealthIsOneErrorLine) {
  Frames(1);
  scene.BeginBatch();
  Engine::GameObject& bare = scene.CreateObject("Bare picker");
  bare.AddComponent<Engine::SphereCollider>().SetRadius(1);
  bare.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  bare.AddComponent<Quarn::Gameplay::CollectablesPicker>();
  scene.EndBatch(true);
  // Capturing starts once the picker is built, so the count below covers only the drop and the
  // pick.
  Engine::Log::Capture log;
  Quarn::InstantCureBonus* bonus =
      Spawn("templates/collectables/bonus.json", {0, 0.3f, 0}).GetComponent<Quarn::InstantCureBonus>();
  bonus->Init({0, 0, 0}, {0, 0, 0});
  // The bonus counts as picked even though nobody was healed. The two extra frames that follow
  // would expose an error repeated on every frame.
  ASSERT_GE(FramesUntil([&] { return bonus->IsPicked(); }), 0);
  Frames(2);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0],
            "CollectablesPicker.OnTriggerEnter: Single NOT found Quarn::Gameplay::Health for Bare picker!");
}

TEST(CollectableData, ABonusWithoutHealPointsAboveZeroFailsToLoadAtThatField) {
  RegisterGameTypes();
  struct Case {
    const char* field;
    const char* found;
  };
  // `field` is JSON text spliced in after the class name. An empty string leaves the field out,
  // which must be refused just like 0 and -5. Each case has its own folder and runtime, so no
  // earlier load is reused.
  for (const Case& c :
       {Case{"", "nothing"}, Case{R"(, "_healPoints": 0)", "0"}, Case{R"(, "_healPoints": -5)", "-5"}}) {
    TestSupport::TempDir data{"cropfire-bonus"};
    data.Write("templates/bonus.json",
               std::string(R"({ "name": "Bonus", "components": [ { "class": "InstantCureBonus")") + c.field + " } ] }");
    Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/bonus.json");
    ASSERT_FALSE(loaded.Ok()) << c.found;
    EXPECT_EQ(loaded.Error(), (data.Path() / "templates/bonus.json").string() +
                                  ": /components/0/_healPoints: expected heal points above 0, found " + c.found);
  }
}

} // namespace

namespace {

// Coins every N kills: the counter lives in the loaded settings, runs on across scene loads for the
// life of the runtime, is never saved, and refuses a negative N.
TEST(CoinEveryNKills, TheCountRunsOnAcrossLevelsAndStartsAgainWithTheApplication) {
  TestSupport::TempDir data{"cropfire-kills"};
  data.Write("settings/GameplaySettings.json", R"({ "EnemiesToKillForCoin": 3 })");
  data.Write("scenes/first.json", R"({ "objects": [] })");
  data.Write("scenes/second.json", R"({ "objects": [] })");
  std::vector<bool> drops;
  for (int run = 0; run < 2; ++run) {
    Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
    Engine::SceneFile::Install(runtime);
    Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Two kills on each of three levels make six in a run. With N = 3 the third kill, the first on
    // "second", and the sixth, the last on the final level, drop a coin. A count that restarted
    // with each scene would stop at 2 and never drop one.
    for (const char* level : {"first", "second", "first"}) {
      ASSERT_TRUE(runtime.LoadSceneNow(level).Ok()) << level;
      ASSERT_EQ(Quarn::Core::GameplaySettings::Instance(), settings) << "one record for the whole run";
      drops.push_back(settings->SpawnCoinAfterEnemyKilled());
      drops.push_back(settings->SpawnCoinAfterEnemyKilled());
    }
  }
  const std::vector<bool> once = {false, false, true, false, false, true};
  std::vector<bool> expected = once;
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(drops, expected);
}

TEST(CoinEveryNKills, ANegativeKillCountIsRefusedNamingTheField) {
  TestSupport::TempDir data{"cropfire-kills"};
  data.Write("settings/GameplaySettings.json", R"({ "EnemiesToKillForCoin": -3 })");
  Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
  Engine::Log::Capture log;
  // The capture is already open when the settings are first asked for, so the refusal lands in it.
  // The caller gets null, not a record with a corrected value.
  EXPECT_EQ(Quarn::Core::GameplaySettings::Instance(), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], (data.Path() / "settings/GameplaySettings.json").string() +
                                 ": /EnemiesToKillForCoin: expected a kill count of 0 (never) or more, found -3");
}

} // namespace
