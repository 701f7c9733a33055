// The shipped unlock chain, start menu and unlock panel as a scene loads them, and unlock item
// files that are broken.

#include "MenusScene.h"

#include "progression/CharactersMenu.h"
#include "progression/MenuUI.h"
#include "progression/ProgressionTypes.h"
#include "progression/Upgrades.h"
#include "support/DataFixtures.h"

#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Loads the shipped unlock data and menu templates into the menu fixture and checks what a player
// would see. Asset fetches a typed file, Spawn instantiates a template under the canvas, and
// ShippedChain fills the settings by following the links from the first item. Tests that need the
// chain or saved values set them before the batch that creates the menu, because the menu reads
// them once it starts. A second fixture feeds malformed item files to the loader and checks the
// wording of its errors.
class ShippedMenus : public MenusTest::MenusScene {
protected:
  // Throws instead of asserting, since a fatal gtest assertion needs a function that returns void.
  // The test then fails with the loader's own message.
  template <typename T> std::shared_ptr<const T> Asset(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<T>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return loaded.Value();
  }
  Engine::GameObject& Spawn(const std::string& path) {
    Engine::GameObject* made = Engine::Instantiate(*Asset<Engine::ObjectTemplate>(path), &canvasObject->GetTransform());
    if (!made) throw std::runtime_error(path + " made nothing");
    return *made;
  }
  // The shipped chain from its first item, every item listed.
  void ShippedChain() {
    settings->firstUnlockable = {"assets/unlocks/rifle.json", Asset<UnlockableItem>("assets/unlocks/rifle.json")};
    settings->unlockables.clear();
    // Follows nextUnlockable until a reference holds no item, so it relies on the chain having an
    // end.
    for (UnlockableItemRef item = settings->firstUnlockable; item.Get(); item = item.Get()->nextUnlockable)
      settings->unlockables.push_back(item);
  }
};

TEST_F(ShippedMenus, TheChainRunsThroughDistinctMembersWhoseOffersLoad) {
  ShippedChain();
  std::set<std::string> members;
  for (const UnlockableItemRef& item : settings->unlockables) {
    const std::string member = DataAssetName(item.Get()->MemberUpgradesSO());
    // The set refuses a repeated name, so a member reachable twice fails here with its name.
    EXPECT_TRUE(members.insert(member).second) << member << " twice in the chain";
    EXPECT_NO_THROW(Asset<MemberUpgrades>(item.Get()->MemberUpgradesSO()));
    EXPECT_FALSE(item.Get()->ShowName().empty()) << item.Path();
  }
  EXPECT_EQ(members.size(), 8u);
}

// The save gets 200 money, enough for the boost priced at 140, and one unlocked member whose entry
// must then lead the gallery.
TEST_F(ShippedMenus, TheStartMenuShowsBothBoostsAndTheGalleryWithEveryMember) {
  Db().Money.SetValue(200);
  Db().UnlockedMembers().push_back("member_laser");
  Db().SaveMembers();
  scene.BeginBatch();
  Engine::GameObject& menuObject = Spawn("templates/ui/start_menu.json");
  scene.EndBatch(true);
  Frames(1);
  MenuUI& menu = *menuObject.GetComponent<MenuUI>();
  EXPECT_EQ(menu.firePowerIncreaseButton.Get()->PriceText()->Text(), "140 <sprite name=\"coin\">");
  EXPECT_TRUE(menu.fireRateIncreaseButton.Get()->Button()->IsInteractive());
  CharactersMenu* gallery = nullptr;
  // Searches direct children and keeps the first match, so the gallery has to stay an immediate
  // child of the menu's root.
  for (Engine::Transform* child : menuObject.GetTransform().Children())
    if (!gallery) gallery = child->GetGameObject().GetComponent<CharactersMenu>();
  ASSERT_NE(gallery, nullptr);
  ASSERT_EQ(gallery->Entries().size(), 8u);
  EXPECT_EQ(gallery->Entries()[0].Get()->LockImage.Get()->Alpha(), 0) << "the unlocked laser gunner comes first";
  EXPECT_FLOAT_EQ(gallery->canvasGroup.Get()->alpha, 0) << "closed until opened";
  // Invokes the click event directly, without pointer input. No frame runs before the next check,
  // so opening must take effect at once.
  gallery->openButton.Get()->Clicked.Invoke();
  EXPECT_FLOAT_EQ(gallery->canvasGroup.Get()->alpha, 1);
}

TEST_F(ShippedMenus, TheUnlockPanelFillsTheFirstMemberAndOpensItsLeaveButton) {
  ShippedChain();
  scene.BeginBatch();
  Engine::GameObject& panelObject = Spawn("templates/ui/unlock_panel.json");
  scene.EndBatch(true);
  Frames(200);
  // PanelText and LeaveButton read this pointer, which the fixture sets only in Panel(); a spawned
  // panel has to be stored by hand.
  panel = panelObject.GetComponent<UnlockableItemBlock>();
  EXPECT_EQ(Db().UnlockableItem.Value(), "rifle");
  // One level adds one unlockStep, so a fresh save ends at 0.25 and the text at 25%.
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 0.25f);
  EXPECT_EQ(PanelText(), "25%");
  EXPECT_TRUE(LeaveButton().interactable);
}

class BrokenUnlocks : public ::testing::Test, public TestSupport::DataFolder {
protected:
  BrokenUnlocks() { RegisterProgressionTypes(); } // the check of memberUpgradesSO
};

TEST_F(BrokenUnlocks, EachIsOneLineNamingTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The steps 0 and 1.5 lie outside the accepted range on either side. The last two cases differ
  // in kind: one offer file does not exist, the other exists but holds a stat upgrade instead of a
  // member's offer.
  const Case cases[] = {
      {R"({"unlockStep": 0, "memberUpgradesSO": "m.json"})", "/unlockStep: expected a fraction above 0 and at most 1"},
      {R"({"unlockStep": 1.5, "memberUpgradesSO": "m.json"})",
       "/unlockStep: expected a fraction above 0 and at most 1"},
      {R"({"unlockStep": 0.25})", "/memberUpgradesSO: expected the member's offer asset"},
      {R"({"unlockStep": 0.25, "memberUpgradesSO": "m.json", "unlockableType": "Weapon"})", "/unlockableType"},
      {R"({"unlockStep": 0.25, "memberUpgradesSO": "m.json", "nextUnlockable": "assets/unlocks/none.json"})",
       "/nextUnlockable"},
      {R"({"unlockStep": 0.25, "memberUpgradesSO": "assets/upgrades/none.json"})",
       "/memberUpgradesSO: expected the member's offer asset (a MemberUpgrades file that loads), found "
       "\"assets/upgrades/none.json\""},
      {R"({"unlockStep": 0.25, "memberUpgradesSO": "s.json"})",
       "/memberUpgradesSO: expected the member's offer asset (a MemberUpgrades file that loads), found \"s.json\""},
  };
  // A valid member offer, so that the cases using it fail on the field they name and not on the
  // offer.
  Write("m.json", R"({"upgradesType": "Member"})");
  Write("s.json", R"({"upgradesType": "Stats", "increasePercent": 10})");
  int n = 0;
  for (const Case& c : cases) {
    // A new path per case keeps one case's load from standing in for another's.
    const std::string path = "assets/unlocks/bad" + std::to_string(n++) + ".json";
    Write(path, c.json);
    auto loaded = Engine::ResourceStore::Of(runtime).Load<UnlockableItem>(path);
    ASSERT_FALSE(loaded.Ok()) << c.json;
    // The message must give the file, then the field, with no line break, so one log line is
    // enough to find the mistake.
    EXPECT_NE(loaded.Error().find(Describe(path) + ": "), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find(c.message), std::string::npos) << loaded.Error();
    EXPECT_EQ(loaded.Error().find('\n'), std::string::npos) << loaded.Error();
  }
}

} // namespace
