// Broken upgrade assets in a data folder of their own: each is one error line naming the handle,
// the field and the asset, and the panel still opens with the offers that are valid.

#include "ProgressionScene.h"

#include "game/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "support/DataFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Writes the offers under test into the data folder: good.json and crates.json are valid, while
// the other offer files each break one rule. Nothing is loaded here; the handle resolves the paths
// when the test's batch ends.
class BrokenOffers : public ::testing::Test, public TestSupport::DataFolder {
protected:
  BrokenOffers() {
    // Registered before anything loads, because member.json names the SquadMember class.
    RegisterGameTypes();
    Write("templates/member.json", R"({"name": "Member", "components": [{"class": "SquadMember"}]})");
    Write("templates/statue.json", R"({"name": "Statue"})");
    Write("templates/crate.json", R"({"name": "Crate"})");
    Member("good", "templates/member.json", 0);
    Member("missing", "templates/nowhere.json", 0);
    Member("negative", "templates/member.json", -3);
    Member("statue", "templates/statue.json", 0);
    Write("assets/upgrades/stats.json", R"({"upgradesType": "Stats", "upgradeText": "Faster"})");
    Write(
        "assets/upgrades/crates.json",
        R"({"upgradesType": "Projectiles", "upgradeText": "Crates", "Projectile": "templates/crate.json", "AddCount": 5})");
  }
  // Pastes its arguments into the JSON unescaped, so they must hold no quotes or backslashes. The
  // file name doubles as the upgrade text, which is how the test recognises "good" on a button.
  void Member(const std::string& name, const std::string& member, int price) {
    Write("assets/upgrades/" + name + ".json", R"({"upgradesType": "Member", "upgradeText": ")" + name +
                                                   R"(", "memberTemplate": ")" + member + R"(", "projectilePrice": )" +
                                                   std::to_string(price) + "}");
  }
};

TEST_F(BrokenOffers, EachBrokenAssetIsOneLineAndThePanelOpensWithTheValidOnes) {
  // Has to exist before EndBatch, since the broken offers are reported by the time that call
  // returns.
  Engine::Log::Capture log;
  Engine::Scene& scene = Active();
  UpgradeUI& panel = ProgressionTest::BuildPanel(scene, 3);
  scene.BeginBatch();
  auto& handle = scene.CreateObject("Upgrades").AddComponent<UpgradesHandle>();
  // The position in this list is the number in the error line: good.json is 1, so the common lines
  // run 0, 2, 3, 4, 5. missing.json exists but points to a template that does not; absent.json
  // does not exist itself.
  handle.commonMemberUpgrades.paths = {"assets/upgrades/missing.json",  "assets/upgrades/good.json",
                                       "assets/upgrades/negative.json", "assets/upgrades/statue.json",
                                       "assets/upgrades/stats.json",    "assets/upgrades/absent.json"};
  // The tier's single offer is refused, which leaves medium as empty as rare, the tier given no
  // paths, so both get a hand-over line.
  handle.mediumMemberUpgrades.paths = {"assets/upgrades/negative.json"};
  handle.projectilesUpgrades.paths = {"assets/upgrades/crates.json"};
  // With both chances at 0 the member offers come from the common tier, so the button texts below
  // do not depend on luck.
  handle.rareChance = 0;
  handle.mediumChance = 0;
  scene.EndBatch(true);
  const std::string where = "UpgradesHandle on 'Upgrades': ";
  // ElementsAre checks the order too: medium's offer, then common's by position, then the empty
  // tiers with rare before medium. negative.json is listed in two tiers and gets a line for each.
  EXPECT_THAT(
      log.Errors(),
      ::testing::ElementsAre(
          where + "mediumMemberUpgrades/0: " + Describe("assets/upgrades/negative.json") +
              ": /projectilePrice: expected a crate count of 0 or more, found -3; the offer is left out",
          where + "commonMemberUpgrades/0: " + Describe("assets/upgrades/missing.json") +
              ": /memberTemplate: could not load \"templates/nowhere.json\": " + Describe("templates/nowhere.json") +
              ": file not found; the offer is left out",
          where + "commonMemberUpgrades/2: " + Describe("assets/upgrades/negative.json") +
              ": /projectilePrice: expected a crate count of 0 or more, found -3; the offer is left out",
          where + "commonMemberUpgrades/3: " + Describe("assets/upgrades/statue.json") +
              ": memberTemplate: expected a template with a SquadMember, found \"templates/statue.json\" without one; "
              "the offer is left out",
          where + "commonMemberUpgrades/4: " + Describe("assets/upgrades/stats.json") +
              ": /upgradesType: expected Member, found \"Stats\"; the offer is left out",
          where + "commonMemberUpgrades/5: " + Describe("assets/upgrades/absent.json") +
              ": file not found; the offer is left out",
          where + "rareMemberUpgrades: expected at least one MemberUpgrades asset, found none; the tier hands over "
                  "to the next lower one",
          where + "mediumMemberUpgrades: expected at least one MemberUpgrades asset, found none; the tier hands "
                  "over to the next lower one"));
  ASSERT_EQ(handle.commonMemberUpgrades.offers.size(), 1u);
  // Called directly, as this test builds no GameProgress to announce a level.
  handle.OnLevelUp(1);
  EXPECT_TRUE(panel.IsShown());
  const auto text = [&](int i) {
    return panel.GetButtons()[static_cast<std::size_t>(i)].Get()->upgradeText.Get()->Text();
  };
  EXPECT_EQ(text(0), "Crates");
  // One member offer is left for two buttons, so it is repeated rather than leaving a button
  // empty.
  EXPECT_EQ(text(1), "good");
  EXPECT_EQ(text(2), "good");
}

} // namespace
