// The boost prices, the start menu's purchases and stats, the members gallery's order and entries,
// and the level text.

#include "MenusScene.h"

#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "progression/CharacterItemUI.h"
#include "progression/CharactersMenu.h"
#include "progression/MenuUI.h"
#include "progression/MenuUIButton.h"
#include "progression/PowerText.h"
#include "ui/QButton.h"

#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Facade = Quarn::Core::CommonGameplayFacade;

// Checks the price curve as plain arithmetic on the settings, without a scene.
TEST(BoostPrice, FollowsTheStepsWithFixedPricesAtLevelsOneAndTwo) {
  Quarn::Core::GameplaySettings settings; // 150 and 75
  // The values can be recomputed by hand: level 3 is 150 + 75 * 3 * 2 = 600, level 4 is (150 + 75
  // * 4 * 2) * 1.2 = 900, and level 6 is (150 + 90 * 6 * 2) * 1.2 = 1476, with the same 90 as
  // level 5. Levels 1 and 2 do not follow this and cost 140 and 250. 1.005 still gets the price of
  // level 1, so a level need not be exact.
  const std::pair<float, float> defaults[] = {{0, 150},
                                              {1, 140},
                                              {1.005f, 140},
                                              {2, 250},
                                              {3, 600},
                                              {4, 900},
                                              {5, std::nearbyint((150 + 90 * 5 * 2) * 1.2f)},
                                              {6, 1476},
                                              {7, std::nearbyint((150 + 135 * 7 * 2) * 1.2f)}};
  // Exact comparison works on these floats because every price is a whole number.
  for (const auto& [level, price] : defaults) EXPECT_EQ(settings.CalculateUpgradePrice(level), price) << level;

  settings.boostInitialPricee = 1000;
  settings.boostPriceStep = 1;
  EXPECT_EQ(settings.CalculateUpgradePrice(1), 140) << "fixed whatever the settings";
  EXPECT_EQ(settings.CalculateUpgradePrice(2), 250);
  // At level 0 the price is just the rounded initial price. 0.5 becoming 0 tells half-to-even
  // rounding from rounding halves up, and 3.5 becoming 4 tells it from cutting the fraction off.
  settings.boostInitialPricee = 0.5f;
  settings.boostPriceStep = 0;
  EXPECT_EQ(settings.CalculateUpgradePrice(0), 0) << "a half goes to the even neighbour";
  settings.boostInitialPricee = 3.5f;
  EXPECT_EQ(settings.CalculateUpgradePrice(0), 4);
}

// Fixture for the boost buttons. Tests set money and levels in the save first and then call Menu,
// so the menu starts from those values.
class StartMenu : public MenusTest::MenusScene {
protected:
  // Called while Menu has its batch open, so the button's texts are linked before it starts.
  MenuUIButton& BoostButton(const std::string& name, glm::vec2 at) {
    Engine::GameObject& object = Box(name, at, {400, 200});
    object.AddComponent<Engine::UiImage>();
    object.AddComponent<Quarn::UI::QButton>();
    auto& button = object.AddComponent<MenuUIButton>();
    button.priceText = Engine::Ref<Engine::UiText>(&Text(name + " price", {0, 0}, {400, 80}, &object));
    button.levelText = Engine::Ref<Engine::UiText>(&Text(name + " level", {0, 100}, {400, 80}, &object));
    return button;
  }
  MenuUI& Menu() {
    scene.BeginBatch();
    auto& made = Box("Start menu", {0, 0}, {1080, 1920}).AddComponent<MenuUI>();
    // The click targets are kept apart: Power covers x 80 to 480, Rate x 600 to 1000, and Continue
    // lies below both, so a click at one centre cannot hit another.
    made.firePowerIncreaseButton = Engine::Ref<MenuUIButton>(&BoostButton("Power", {80, 400}));
    made.fireRateIncreaseButton = Engine::Ref<MenuUIButton>(&BoostButton("Rate", {600, 400}));
    Engine::GameObject& go = Box("Continue", {340, 100}, {400, 200});
    go.AddComponent<Engine::UiImage>();
    made.continueButton = Engine::Ref<Quarn::UI::QButton>(&go.AddComponent<Quarn::UI::QButton>());
    scene.EndBatch(true);
    menu = &made;
    // One frame lets the menu start and write its prices and levels; tests read them straight
    // after this call.
    Frames(1);
    return made;
  }
  MenuUIButton& Power() { return *menu->firePowerIncreaseButton.Get(); }
  MenuUIButton& Rate() { return *menu->fireRateIncreaseButton.Get(); }
  // Clicks the middle of the button on screen instead of invoking its event, so a button that is
  // not interactive ignores it, as it would for a player.
  void Press(MenuUIButton& button) {
    Click(button.GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  }
  MenuUI* menu = nullptr;
};

TEST_F(StartMenu, ShowsTheNextLevelsPriceAndUsableButtonsFollowTheMoney) {
  // Exactly the price of level 1: having just enough counts as enough. The rate boost is already
  // at level 1, so it asks 250 for level 2 and stays disabled.
  Db().Money.SetValue(140);
  Db().FireRateDecreaseLevel.SetValue(1);
  Menu();
  EXPECT_EQ(Power().LevelText()->Text(), "LEVEL 0");
  EXPECT_EQ(Power().PriceText()->Text(), "140 <sprite name=\"coin\">");
  EXPECT_EQ(Rate().LevelText()->Text(), "LEVEL 1");
  EXPECT_EQ(Rate().PriceText()->Text(), "250 <sprite name=\"coin\">");
  EXPECT_TRUE(Power().Button()->IsInteractive());
  EXPECT_FALSE(Rate().Button()->IsInteractive());
}

TEST_F(StartMenu, APressRaisesTheLevelTakesThePriceShownAndSavesTheBoostFraction) {
  // With 10 percent per level, level 3 is stored as the fraction 0.3 and level 1 as 0.1.
  settings->upgradePercentPerLevel = 10;
  Db().Money.SetValue(1000);
  Db().PowerIncreaseLevel.SetValue(2);
  Menu();
  ASSERT_EQ(Power().PriceText()->Text(), "600 <sprite name=\"coin\">");
  // Buys level 3 for the 600 shown, leaving 400, and the button moves on to the price of level 4.
  Press(Power());
  EXPECT_FLOAT_EQ(Db().PowerIncreaseLevel.Value(), 3);
  EXPECT_EQ(Db().Money.Value(), 400);
  EXPECT_FLOAT_EQ(Db().PowerIncreasePercent.Value(), 0.3f);
  EXPECT_EQ(Power().LevelText()->Text(), "LEVEL 3");
  EXPECT_EQ(Power().PriceText()->Text(), "900 <sprite name=\"coin\">");
  EXPECT_FALSE(Power().Button()->IsInteractive()) << "400 left, 900 asked";
  // Buying one boost refreshes both buttons, since they draw on the same money.
  EXPECT_TRUE(Rate().Button()->IsInteractive()) << "400 covers the rate boost's 140";

  // The rate boost goes from level 0 to 1 for 140, which leaves 260, too little for the 900 that
  // Power asks.
  Press(Rate());
  EXPECT_FLOAT_EQ(Db().FireRateDecreaseLevel.Value(), 1);
  EXPECT_EQ(Db().Money.Value(), 260);
  EXPECT_FLOAT_EQ(Db().FireRateDecreasePercent.Value(), 0.1f);
  Press(Power());
  EXPECT_EQ(Db().Money.Value(), 260) << "a button the money does not cover does nothing";
}

TEST_F(StartMenu, APressPunchesTheButtonAndContinueStartsTheLevel) {
  Db().Money.SetValue(1000);
  Menu();
  Quarn::Core::GameStateMachine* machine = Facade::_stateMachine();
  ASSERT_NE(machine, nullptr);
  int runs = 0;
  // Subscribed before the click, so that entering the running state is counted.
  machine->On<Quarn::Core::RunningState>([&runs] { ++runs; });
  Press(Power());
  // Six frames land in the middle of the punch; 30 more are enough for the scale to settle back at
  // 1.
  Frames(6);
  EXPECT_GT(Power().GetGameObject().GetTransform().LocalScale().x, 1.01f) << "the punch swings";
  Frames(30);
  EXPECT_NEAR(Power().GetGameObject().GetTransform().LocalScale().x, 1, 1e-4);
  Click(menu->continueButton.Get()->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(runs, 1);
}

// Builds a gallery from the shipped entry template and shipped offers, with a window made in code.
class Gallery : public MenusTest::MenusScene {
protected:
  // Loading the same path again gives the same object, and the lookup by address in the order test
  // relies on that.
  std::shared_ptr<const MemberUpgrades> Member(const std::string& name) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<MemberUpgrades>("assets/upgrades/" + name + ".json");
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return loaded.Value();
  }
  // The unlocked members have to be saved before this call, because the entries are made and
  // sorted when the gallery starts, in the frame run at the end.
  CharactersMenu& Build(const std::vector<std::string>& names) {
    auto entry = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/ui/member_entry.json");
    if (!entry.Ok()) throw std::runtime_error(entry.Error());
    scene.BeginBatch();
    Engine::GameObject& window = Box("Gallery", {0, 0}, {1080, 1920});
    auto& made = window.AddComponent<CharactersMenu>();
    made.canvasGroup = Engine::Ref<Engine::CanvasGroup>(&window.AddComponent<Engine::CanvasGroup>());
    made.memberUIRoot = Engine::Ref<Engine::GameObject>(&Box("Entries", {0, 0}, {1080, 1600}, &window));
    made.memberUITemplate = {"templates/ui/member_entry.json", entry.Value()};
    for (const std::string& name : names) made.members.emplace_back("assets/upgrades/" + name + ".json", Member(name));
    for (const char* name : {"Open", "Close"}) {
      // Open and Close get the same rectangle, so a click on screen could not tell them apart;
      // tests invoke their events instead.
      Engine::GameObject& go = Box(name, {0, 1700}, {200, 200});
      go.AddComponent<Engine::UiImage>();
      (std::string(name) == "Open" ? made.openButton : made.closeButton) =
          Engine::Ref<Quarn::UI::QButton>(&go.AddComponent<Quarn::UI::QButton>());
    }
    scene.EndBatch(true);
    Frames(1);
    return made;
  }
};

TEST_F(Gallery, UnlockedMembersComeFirstEachGroupInTheGivenOrder) {
  Db().UnlockedMembers().push_back("member_shotgun");
  Db().SaveMembers();
  // The unlocked shotgun is given last and must move to the front, while rifle and laser keep
  // their order behind it.
  CharactersMenu& gallery = Build({"member_rifle", "member_laser", "member_shotgun"});
  ASSERT_EQ(gallery.Entries().size(), 3u);
  std::vector<std::string> names;
  for (const auto& entry : gallery.Entries()) names.push_back(entry.Get()->memberName.Get()->Text());
  EXPECT_EQ(names,
            (std::vector<std::string>{Member("member_shotgun")->UpgradeText(), Member("member_rifle")->UpgradeText(),
                                      Member("member_laser")->UpgradeText()}));
  EXPECT_EQ(gallery.UIbyCharacter.size(), 3u);
  // The map is keyed by the offer's address and must lead to the same entry as the list, where the
  // laser is third.
  EXPECT_EQ(gallery.UIbyCharacter.at(Member("member_laser").get()).Get(), gallery.Entries()[2].Get());

  const CharacterItemUI& unlocked = *gallery.Entries()[0].Get();
  const CharacterItemUI& locked = *gallery.Entries()[1].Get();
  // A locked member shows its silhouette in both images, so the real picture is not given away.
  EXPECT_EQ(locked.LockedLayer.Get()->sprite, "silhouette_rifle");
  EXPECT_EQ(locked.memberIcon.Get()->sprite, "silhouette_rifle");
  EXPECT_FLOAT_EQ(locked.LockImage.Get()->Alpha(), 1);
  EXPECT_FALSE(locked.availableImage.Get()->GetGameObject().ActiveSelf());
  // The lock images are hidden by setting their alpha to 0, while availableImage is switched on
  // and off as an object, so the two need different checks.
  EXPECT_FLOAT_EQ(unlocked.LockImage.Get()->Alpha(), 0);
  EXPECT_FLOAT_EQ(unlocked.LockedLayer.Get()->Alpha(), 0);
  EXPECT_TRUE(unlocked.availableImage.Get()->GetGameObject().ActiveSelf());
}

TEST_F(Gallery, TheButtonsOpenAndCloseTheWindowAtOnce) {
  CharactersMenu& gallery = Build({"member_rifle"});
  Engine::CanvasGroup& group = *gallery.canvasGroup.Get();
  // Closing comes first and sets a known state for the opening to change. No frames run in
  // between, so a fade would fail these checks.
  gallery.closeButton.Get()->Clicked.Invoke();
  // The three values have to change together: an invisible window that still blocked raycasts
  // would swallow clicks meant for the menu.
  EXPECT_EQ(std::make_tuple(group.alpha, group.interactable, group.blocksRaycasts),
            std::make_tuple(0.0f, false, false));
  gallery.openButton.Get()->Clicked.Invoke();
  EXPECT_EQ(std::make_tuple(group.alpha, group.interactable, group.blocksRaycasts), std::make_tuple(1.0f, true, true));
}

TEST_F(StartMenu, PowerTextWritesTheLevel) {
  Engine::GameObject& object = Box("Power text", {0, 0}, {300, 100});
  object.AddComponent<Engine::UiText>();
  auto& text = object.AddComponent<PowerText>();
  // Called before a frame has run, so PowerText has to reach the UiText on its own object without
  // waiting for a start. The number is written without decimals.
  text.UpdatePowerText(7);
  EXPECT_EQ(object.GetComponent<Engine::UiText>()->Text(), "LVL 7");
}

} // namespace
