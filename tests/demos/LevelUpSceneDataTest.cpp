// The levelup scene's offers as shipped: the scene loads without a message, the three member
// tiers between them offer each of the eight member kinds once, dearer with rarity, every crate
// kind has an ammunition offer, and every icon and silhouette is a sprite under data/ui/.

#include "ammo/ProjectileContainer.h"
#include "demos/DemoTypes.h"
#include "game/GameTypes.h"
#include "progression/UpgradesHandle.h"
#include "squad/SquadMember.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "support/InstalledSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace {

// The empty name is refused first, as it would otherwise be looked up as a file called ".png". The
// check covers the file's presence, not whether its content is a readable image.
bool IsSprite(const std::string& name) {
  return !name.empty() &&
         std::filesystem::is_regular_file(std::filesystem::path(CROPFIRE_DATA_DIR) / "ui" / (name + ".png"));
}

TEST(LevelUpSceneData, EveryMemberKindIsOfferedOnceDearerWithRarityAndEveryCrateKindHasAnOffer) {
  RegisterGameTypes();
  RegisterDemoTypes();
  TestSupport::InstalledSave save{"cropfire-levelup-data"};
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  ASSERT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
  // Capturing starts before the load and lasts through the first frame, so errors logged while the
  // scene wakes or first updates fail the test as well.
  Engine::Log::Capture log;
  auto loaded = runtime.LoadSceneNow("levelup");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  runtime.Frame();
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
  const UpgradesHandle* handle = runtime.ActiveScene().FindFirst<UpgradesHandle>();
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(handle->upgradeUI.Get(), nullptr);
  EXPECT_EQ(handle->upgradeUI.Get()->GetButtons().size(), 4u) << "the keys 1 to 4";

  std::set<std::string> members;
  // Checks one tier and returns its lowest and highest price. The set of member paths lives
  // outside the lambda and is shared by the three calls, so a member offered again in another tier
  // fails the insert just as one repeated within a tier does.
  const auto prices = [&](const UpgradeList<MemberUpgrades>& tier) {
    // Starts inverted, a huge minimum and a zero maximum, so the first offer replaces both: prices
    // 12 and 18 would give {12, 18}. An empty tier would keep the inverted pair, which is why
    // emptiness is checked separately.
    std::pair<int, int> range{1 << 30, 0};
    for (const auto& offer : tier.offers) {
      EXPECT_TRUE(members.insert(offer->MemberTemplate()->Path()).second) << offer->MemberTemplate()->Path();
      EXPECT_NE(offer->MemberTemplate()->Root()->GetComponent<SquadMember>(), nullptr);
      EXPECT_TRUE(IsSprite(offer->Icon())) << offer->Icon();
      EXPECT_TRUE(IsSprite(offer->SilhouetteIcon())) << offer->SilhouetteIcon();
      EXPECT_NE(offer->UpgradeText(), "");
      range = {std::min(range.first, offer->ProjectilePrice()), std::max(range.second, offer->ProjectilePrice())};
    }
    EXPECT_FALSE(tier.offers.empty());
    return range;
  };
  const auto common = prices(handle->commonMemberUpgrades);
  const auto medium = prices(handle->mediumMemberUpgrades);
  const auto rare = prices(handle->rareMemberUpgrades);
  EXPECT_EQ(members.size(), 8u);
  EXPECT_GT(common.first, 0);
  // The dearest offer of a tier must cost less than the cheapest of the next, so the price ranges
  // may neither overlap nor touch. The set size above adds that the tiers together hold eight
  // different members.
  EXPECT_LT(common.second, medium.first);
  EXPECT_LT(medium.second, rare.first);
  EXPECT_LE(common.first, 20) << "a first level-up (21 crates) always affords a common member";

  std::set<std::string> crates;
  for (const auto& offer : handle->projectilesUpgrades.offers) {
    EXPECT_NE(offer->Projectile->Root()->GetComponent<ProjectileContainer>(), nullptr) << offer->Projectile.Path();
    // A crate path seen twice fails here, so the count of five below means five offers for five
    // different crates.
    EXPECT_TRUE(crates.insert(offer->Projectile.Path()).second);
    EXPECT_GT(offer->AddCount, 0);
    EXPECT_TRUE(IsSprite(offer->Icon())) << offer->Icon();
  }
  EXPECT_EQ(crates.size(), 5u);
  EXPECT_EQ(handle->statsUpgrades.offers.size(), 3u);
  EXPECT_TRUE(IsSprite("crate")) << "the price sign";
}

} // namespace
