// The level-up offers: the tier draw and its odds, what each button of the panel offers, the
// appliers (a member paid in crates, crates given, stats), the pause while the panel is open,
// presses by key and while not affordable, and level-ups after the end of a level.

#include "ProgressionScene.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "core/QTime.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::Core::QTime;

namespace {

// Plays level-ups against the real store, squad, panel and upgrade handle, and checks what is
// offered and what a press does. Level builds the usual setup; tests of the draw alone add just a
// handle. A level-up reaches the handle either directly through OnLevelUp or through crates picked
// up, then the handle fills the panel's buttons and time stops. A press applies the offer shown,
// closes the panel and lets time run, unless another level-up is waiting. Random draws are seeded
// where a test depends on their spread.
class Offers : public ProgressionTest::ProgressionScene {
protected:
  // The game progress at 5 crates a level, the panel and the handle; `crates` in the store.
  void Level(int buttons, int crates, std::vector<std::shared_ptr<const MemberUpgrades>> common,
             std::vector<std::shared_ptr<const MemberUpgrades>> medium = {},
             std::vector<std::shared_ptr<const MemberUpgrades>> rare = {}) {
    AddProgress(5);
    AddPanel(buttons);
    AddHandle(std::move(common), std::move(medium), std::move(rare));
    // Given crates add no experience, so the counter still stands at 0 and the next five picked up
    // raise a level, provided more than 20 are carried.
    Give(crates);
    // Lets the new components start before a test calls them.
    Frames(1);
  }
};

// The medium chance applies to what the rare draw leaves over: 10% rare, then 30% of the remaining
// 90% is 27%, and 63% stays common. The tolerances are a little over three standard deviations or
// more at 40000 draws, and the seed makes the result repeatable.
TEST_F(Offers, TheTierDrawComesOutAtTenTwentySevenAndSixtyThreePercentWithTheDefaults) {
  AddHandle({});
  handle->rareChance = 10;
  handle->mediumChance = 30;
  Quarn::Utilities::QMath::Seed(17);
  constexpr int draws = 40000;
  std::array<int, 3> counts{};
  for (int i = 0; i < draws; ++i) ++counts[handle->DrawTier()];
  EXPECT_NEAR(counts[UpgradesHandle::Rare] / double(draws), 0.10, 0.006);
  EXPECT_NEAR(counts[UpgradesHandle::Medium] / double(draws), 0.27, 0.008);
  EXPECT_NEAR(counts[UpgradesHandle::Common] / double(draws), 0.63, 0.008);
}

TEST_F(Offers, ChancesAreWholePercentsOfAUniformDrawFromZeroToNinetyNine) {
  struct Case {
    float rare, medium;
    std::array<double, 3> expected; // shares of the draws
  };
  // Expected shares are in tier order: rare, medium, common. With 50 and 50, half the draws are
  // rare and half of the rest medium, hence 0.25 and not 0.5. A chance of 0.5 still passes for the
  // draw 0, one value in a hundred, so it acts as 1%.
  const Case cases[] = {
      {0, 0, {0, 0, 1}},           {100, 0, {1, 0, 0}},        {0, 100, {0, 1, 0}},
      {50, 50, {0.5, 0.25, 0.25}}, {0.5f, 0, {0.01, 0, 0.99}}, // only r = 0 is below 0.5
  };
  AddHandle({});
  Quarn::Utilities::QMath::Seed(3);
  for (const Case& c : cases) {
    handle->rareChance = c.rare;
    handle->mediumChance = c.medium;
    std::array<int, 3> counts{};
    constexpr int draws = 8000;
    for (int i = 0; i < draws; ++i) ++counts[handle->DrawTier()];
    for (int tier = 0; tier < 3; ++tier)
      EXPECT_NEAR(counts[tier] / double(draws), c.expected[tier], 0.02)
          << "rare " << c.rare << " medium " << c.medium << " tier " << tier;
  }
}

// The price is an inclusive bound: 14 crates cover 3 but not 15, and the fifteenth crate brings
// the dearer member in.
TEST_F(Offers, AMemberIsDrawnOnlyWhenTheStoreCoversItsPrice) {
  const auto dear = MemberOffer("Dear", 15);
  const auto cheap = MemberOffer("Cheap", 3);
  AddHandle({dear, cheap});
  Give(14);
  EXPECT_THAT(handle->GetRandomAvailableMembers(), ::testing::ElementsAre(cheap));
  Give(1);
  EXPECT_THAT(handle->GetRandomAvailableMembers(), ::testing::ElementsAre(dear, cheap)) << "in list order";
}

TEST_F(Offers, ALevelUpPausesTheGameAndOffersCratesFirstThenTwoDifferentMembers) {
  const auto a = MemberOffer("A", 1), b = MemberOffer("B", 1);
  Level(3, 30, {a, b});
  Quarn::Utilities::QMath::Seed(5);
  for (int levelUp = 0; levelUp < 12; ++levelUp) {
    handle->OnLevelUp(levelUp + 1);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(QTime::TimeScale(), 0);
    EXPECT_EQ(panel->canvasGroup.Get()->alpha, 1);
    EXPECT_TRUE(panel->canvasGroup.Get()->blocksRaycasts);
    EXPECT_EQ(TextOn(0), "More bullets");
    EXPECT_EQ(Button(0).priceText.Get()->Text(), "") << "crates cost nothing";
    // The set merges equal texts and sorts them, so this passes only if the two buttons differ,
    // whichever of them shows A.
    EXPECT_THAT((std::set<std::string>{TextOn(1), TextOn(2)}), ::testing::ElementsAre("A", "B"));
    EXPECT_EQ(Button(1).upgradeIcon.Get()->sprite, "member_" + TextOn(1));
    EXPECT_EQ(Button(1).priceText.Get()->Text(), "<sprite name=\"crate\"> 1");
  }
  EXPECT_EQ(panel->bulletsCounter.Get()->Text(), "30\nBullets");
}

// Buttons avoid repeating a member while there is a choice. With 30 crates the one priced 40 drops
// out, and the one left is repeated so that no button stays blank.
TEST_F(Offers, ATierWithExactlyOneAffordableMemberOffersItOnEveryButton) {
  Level(3, 30, {MemberOffer("Only", 2), MemberOffer("Too dear", 40)});
  handle->OnLevelUp(1);
  EXPECT_EQ(TextOn(1), "Only");
  EXPECT_EQ(TextOn(2), "Only");
}

TEST_F(Offers, ATierWithNothingLeftHandsOverToTheNextLowerOneAndAButtonWithoutAnyOfferHides) {
  struct Case {
    const char* what;
    float rareChance;
    std::vector<std::string> rare, medium, common;
    std::vector<std::string> shown; // texts of buttons 1 and 2, "" for hidden
  };
  // Falling back goes downwards only: an empty rare tier yields medium, then common, but an empty
  // common tier hides the button even when rare and medium hold offers.
  const std::vector<Case> cases = {
      {"empty rare tier", 100, {}, {"M"}, {"C"}, {"M", "M"}},
      {"empty rare and medium tiers", 100, {}, {}, {"C"}, {"C", "C"}},
      {"rare tier used up by button 1", 100, {"R1", "R2"}, {}, {"C"}, {"R1|R2", "R1|R2"}},
      {"every tier empty", 100, {}, {}, {}, {"", ""}},
      {"the drawn common tier empty", 0, {"R"}, {"M"}, {}, {"", ""}},
  };
  AddProgress(5);
  AddPanel(3);
  AddHandle({});
  Give(30);
  for (const Case& c : cases) {
    // Each offer costs 1 and the store starts with 30, so price never removes an offer and an
    // empty list is the sole reason for a fallback.
    const auto offers = [&](const std::vector<std::string>& texts) {
      std::vector<std::shared_ptr<const MemberUpgrades>> made;
      for (const std::string& text : texts) made.push_back(MemberOffer(text, 1));
      return made;
    };
    handle->rareMemberUpgrades.offers = offers(c.rare);
    handle->mediumMemberUpgrades.offers = offers(c.medium);
    handle->commonMemberUpgrades.offers = offers(c.common);
    handle->rareChance = c.rareChance;
    handle->OnLevelUp(1);
    for (int i = 1; i <= 2; ++i) {
      const std::string& expected = c.shown[static_cast<std::size_t>(i - 1)];
      if (expected.empty()) {
        EXPECT_FALSE(Shown(i)) << c.what << ": button " << i;
      } else {
        EXPECT_TRUE(Shown(i)) << c.what << ": button " << i;
        // The expected text is searched for the shown one, which lets "R1|R2" accept either name
        // where the draw decides.
        EXPECT_THAT(expected, ::testing::HasSubstr(TextOn(i))) << c.what << ": button " << i;
      }
    }
    // With two rare offers the second button must take the one the first left.
    if (c.rare.size() == 2) {
      EXPECT_NE(TextOn(1), TextOn(2)) << c.what;
    }
    EXPECT_TRUE(Shown(0)) << c.what;
    // Closes the panel before the next case; a level-up arriving while it is open would be held
    // instead of showing the new offers.
    Button(0).Press();
  }
}

TEST_F(Offers, ChoosingAMemberOfPriceTenWithThirtyCratesPaysTwentyAndTheNewMemberJoinsAtTheLeader) {
  Level(2, 30, {MemberOffer("Laser", 10)});
  squad->GetGameObject().GetTransform().SetPosition({2, 0, 1});
  // The squad has just been moved, so a frame runs before the leader's position is read.
  Frames(1);
  const glm::vec3 leader = squad->FirstSquadMember()->GetGameObject().GetTransform().Position();
  handle->OnLevelUp(1);
  // Renders a quarter of a second at 44100 samples a second, so that the count of playing sounds
  // further down finds the upgrade sound alone.
  Audio().Render(44100 / 4); // the crates' pick-up sounds end first
  std::vector<std::string> taken;
  handle->OnUpgraded.Subscribe([&](const Upgrades& offer) { taken.push_back(offer.UpgradeText()); });
  panel->PressButton(1);
  // 30 crates less the price of 10.
  EXPECT_EQ(storage->ProjectilesCount(), 20);
  ASSERT_EQ(squad->MemberCount(), 2);
  const SquadMember* joined = squad->Members()[1];
  EXPECT_EQ(joined->GetGameObject().GetTransform().Parent(), &squad->GetGameObject().GetTransform());
  // Read before another frame runs, while the new member is still where it was placed.
  const glm::vec3 at = joined->GetGameObject().GetTransform().Position();
  EXPECT_NEAR(glm::distance(at, leader), 0, 1e-3f) << "starts at the leader's position";
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(QTime::TimeScale(), 1) << "the game resumes";
  EXPECT_FALSE(panel->canvasGroup.Get()->blocksRaycasts);
  EXPECT_FALSE(panel->canvasGroup.Get()->interactable);
  EXPECT_EQ(Audio().PlayingCount(), 1) << "the upgrade sound";
  EXPECT_THAT(taken, ::testing::ElementsAre("Laser"));
  // Input is released at once on the press, while the alpha needs some frames to reach 0.
  Frames(30);
  EXPECT_EQ(panel->canvasGroup.Get()->alpha, 0) << "faded out";
}

// The price is checked again at the press, not just when the offer is drawn: 12 crates covered 10
// at the level-up, but 9 are left after spending 3. Both the panel's press and a direct Upgrade
// call must refuse without taking crates or closing the panel. One more crate makes exactly 10,
// which is enough and leaves 0.
TEST_F(Offers, APressWhileTheStoreNoLongerCoversThePriceDoesNothing) {
  Level(2, 12, {MemberOffer("Laser", 10)});
  handle->OnLevelUp(1);
  Spend(3);
  // The button updates its interactive state in a frame, so one has to pass after the stock
  // changes.
  Frames(1);
  EXPECT_FALSE(Button(1).UpgradeButton()->IsInteractive());
  panel->PressButton(1);
  handle->Upgrade(*handle->commonMemberUpgrades.offers[0]);
  EXPECT_EQ(storage->ProjectilesCount(), 9);
  EXPECT_EQ(squad->MemberCount(), 1);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(QTime::TimeScale(), 0);
  Give(1);
  Frames(1);
  EXPECT_TRUE(Button(1).UpgradeButton()->IsInteractive());
  panel->PressButton(1);
  EXPECT_EQ(squad->MemberCount(), 2);
  EXPECT_EQ(storage->ProjectilesCount(), 0);
}

TEST_F(Offers, AfterSeveralLevelUpsButtonZeroAppliesOnlyTheCrateOfferShownNow) {
  Level(1, 30, {});
  // Different amounts let the change in stock tell which offer was applied. Handlers left over
  // from earlier openings would show up as a larger sum.
  handle->projectilesUpgrades.offers = {CrateOffer("Three", 3), CrateOffer("Seven", 7)};
  Quarn::Utilities::QMath::Seed(11);
  std::set<std::string> seen;
  for (int round = 0; round < 8; ++round) {
    handle->OnLevelUp(1);
    handle->OnLevelUp(2); // held: the panel opens again after the first press
    for (int opening = 0; opening < 2; ++opening) {
      ASSERT_TRUE(panel->IsShown()) << "round " << round << " opening " << opening;
      const std::string shown = TextOn(0);
      seen.insert(shown);
      const int before = storage->ProjectilesCount();
      panel->PressButton(0);
      EXPECT_EQ(storage->ProjectilesCount() - before, shown == "Three" ? 3 : 7) << "round " << round;
    }
    EXPECT_EQ(QTime::TimeScale(), 1);
  }
  EXPECT_EQ(seen.size(), 2u) << "both offers come up";
}

TEST_F(Offers, ASecondLevelUpOfOnePickUpPassWaitsUntilThePanelCloses) {
  Level(1, 30, {});
  std::vector<std::string> taken;
  handle->OnUpgraded.Subscribe([&](const Upgrades& offer) { taken.push_back(offer.UpgradeText()); });
  // The store already holds 30, so the stock rule holds nothing back and the second level-up
  // arrives while the panel is open.
  PickUp(10); // level-ups at the 5th and the 10th crate, both in this pass
  EXPECT_EQ(progress->totalXP, 10);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(QTime::TimeScale(), 0);
  panel->PressButton(0);
  EXPECT_TRUE(panel->IsShown()) << "the held level-up opens the panel again once it closes";
  EXPECT_EQ(QTime::TimeScale(), 0);
  panel->PressButton(0);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(QTime::TimeScale(), 1);
  EXPECT_EQ(taken, (std::vector<std::string>{"More bullets", "More bullets"})) << "one offer per level-up";
  // 30 given at the start, 10 picked up, and 10 from each of the two offers make 60.
  EXPECT_EQ(storage->ProjectilesCount(), 30 + 10 + 2 * 10);
}

TEST_F(Offers, TheKeysOneToFourPressTheButtonsInPanelOrder) {
  Level(4, 30, {MemberOffer("A", 1), MemberOffer("B", 1), MemberOffer("C", 1)});
  handle->OnLevelUp(1);
  // Both key events carry the current frame number, so the single frame run below reads the press
  // and the release. Key 4 means button index 3, a member costing 1, which leaves 29 crates and a
  // squad of two.
  const std::string frame = std::to_string(runtime.GetTime().frameCount);
  auto script = Engine::ScriptedInput::Parse(frame + "f key down 4\n" + frame + "f key up 4\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  Engine::InputSystem::Current()->SetSource(std::make_unique<Engine::ScriptedInput>(std::move(script.Value())));
  Frames(1);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(squad->MemberCount(), 2);
  EXPECT_EQ(storage->ProjectilesCount(), 29);
}

TEST_F(Offers, WhilePausedScaledTimeStandsStillAndThePanelAnimatesOnRealTime) {
  Level(2, 30, {MemberOffer("A", 1)});
  handle->OnLevelUp(1);
  // Compared for exact equality later: a time scale of 0 must add nothing at all, not merely very
  // little.
  const double scaled = Engine::Time::Now();
  const glm::vec3 leader = squad->FirstSquadMember()->GetGameObject().GetTransform().Position();
  Stick({1, 0});
  Frames(10);
  EXPECT_EQ(Engine::Time::Now(), scaled);
  EXPECT_EQ(squad->FirstSquadMember()->GetGameObject().GetTransform().Position(), leader) << "nobody moves";
  // Three crates stay below the five that raise a level, so the panel does not open again when
  // they are collected after the press.
  PickUp(3);
  Frames(10);
  EXPECT_EQ(storage->ProjectilesCount(), 30) << "crates in reach wait on the ground";
  EXPECT_EQ(progress->totalXP, 0);
  panel->PressButton(0);
  Frames(6); // the punch is under way on real time
  EXPECT_NE(Button(0).GetGameObject().GetTransform().LocalScale(), glm::vec3(1));
  Frames(30);
  EXPECT_NEAR(Button(0).GetGameObject().GetTransform().LocalScale().x, 1, 1e-4f) << "back to its own scale";
  EXPECT_GT(Engine::Time::Now(), scaled);
  // 30 + 10 + 3.
  EXPECT_EQ(storage->ProjectilesCount(), 43)
      << "10 given by the offer, the 3 on the ground picked up once the game runs";
}

TEST_F(Offers, LevelUpsAfterAWinOrALossShowNothing) {
  for (bool won : {true, false}) {
    Level(2, 30, {MemberOffer("A", 1)});
    if (won)
      machine->Push<Quarn::Core::WinState>();
    else
      machine->Push<Quarn::Core::LoseState>();
    // Called directly, so the outcome rests on the game state and not on crates. The time scale
    // must stay 1, since a panel that is not shown offers no button to resume with.
    handle->OnLevelUp(1);
    EXPECT_FALSE(panel->IsShown()) << (won ? "won" : "lost");
    EXPECT_EQ(QTime::TimeScale(), 1);
  }
}

TEST_F(Offers, AnEmptyCratePoolHidesTheFirstButtonAndAPanelWithNothingToPressDoesNotPause) {
  Engine::Log::Capture log;
  Level(2, 30, {MemberOffer("A", 1)});
  handle->projectilesUpgrades.offers.clear();
  handle->OnLevelUp(1);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  // The empty crate pool is reported under the name of the object and the field, while the member
  // button stays usable.
  EXPECT_THAT(log.Errors(),
              ::testing::Contains("UpgradesHandle on 'Upgrades': projectilesUpgrades: You trying to get random element "
                                  "from null or empty list!"));
  panel->PressButton(1);
  ASSERT_FALSE(panel->IsShown());
  // With the medium and rare tiers empty from the start, no button has an offer left. Pausing here
  // would stop the game for good, as a press is what resumes it.
  handle->commonMemberUpgrades.offers.clear();
  handle->OnLevelUp(2);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(QTime::TimeScale(), 1);
}

TEST_F(Offers, StatUpgradesChangeTheSquadsFireAndHealth) {
  Level(1, 0, {});
  const auto stats = [](StatsUpgradesType type, float percent) {
    StatsUpgrades made;
    made.statsUpgradesType = type;
    made.increasePercent = percent;
    return made;
  };
  // Percentages become fractions: 20 turns into an increase of 0.20 and 35 into 0.35, each kept in
  // its own value on the squad.
  handle->UpgradeStats(stats(StatsUpgradesType::AttackRate, 20));
  handle->UpgradeStats(stats(StatsUpgradesType::AttackPower, 35));
  EXPECT_FLOAT_EQ(squad->TemporaryFireRateIncrease(), 0.20f);
  EXPECT_FLOAT_EQ(squad->TemporaryFirePowerIncrease(), 0.35f);
  Quarn::Gameplay::Health* health = squad->FirstSquadMember()->GetGameObject().GetComponent<Quarn::Gameplay::Health>();
  health->SetCurrentPoints(40);
  // Healing by 50 takes 40 points to 90; half of the current points would give only 60.
  handle->UpgradeStats(stats(StatsUpgradesType::Heal, 50));
  EXPECT_FLOAT_EQ(health->CurrentPoints(), 90);
}

TEST_F(Offers, TheHandleRegistersInTheFacadeAndListensToTheGameProgress) {
  Level(3, 30, {MemberOffer("A", 1)});
  EXPECT_EQ(Facade::_upgradesHandle(), handle);
  EXPECT_EQ(handle->upgradeUI.Get(), panel);
  // No direct OnLevelUp call here: the panel opens only if the handle subscribed to the counter.
  // The 35 on the panel includes the crate that raised the level.
  PickUp(5);
  EXPECT_TRUE(panel->IsShown()) << "the fifth crate levels up";
  EXPECT_EQ(panel->bulletsCounter.Get()->Text(), "35\nBullets");
}

} // namespace
