// The unlock panel of the finish screen: one step of progress per visit, saved at once; the member
// unlocked when the picture fills and the chain moved on; the end of the chain; a saved item the
// data no longer has.

#include "MenusScene.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Plays visits to the unlock panel and compares what is saved with what is on screen. A test sets
// the chain and its step, plants a saved item and progress where it needs them, then calls Panel()
// and advances frames. The saved values are read after the first frame, while the texts and the
// leave button need many more, because the picture fills and the button fades in over time. The
// saved data outlives the panel, which lets one test build a second panel as the next visit.
class UnlockPanel : public MenusTest::MenusScene {
protected:
  // The texts the panel shows, one per change, over `frames` frames.
  std::vector<std::string> TextsOver(int frames) {
    std::vector<std::string> texts;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Repeats in a row are dropped, so neighbours in the result always differ. The first entry
      // is read after one frame has run, not before.
      if (texts.empty() || texts.back() != PanelText()) texts.push_back(PanelText());
    }
    return texts;
  }
  bool Shown(const Engine::Component* part) { return part->GetGameObject().ActiveSelf(); }
};

TEST_F(UnlockPanel, ANewPlayerStartsTheChainAndGainsOneStepSavedOnTheFirstFrame) {
  Chain({"rifle", "laser"}, 0.25f);
  Panel();
  Frames(1);
  EXPECT_EQ(Db().UnlockableItem.Value(), "rifle");
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 0.25f) << "saved before the fill plays";
  EXPECT_EQ(panel->unlockBack.Get()->sprite, "member_rifle");
  EXPECT_EQ(panel->unlockFill.Get()->sprite, "member_rifle");
  EXPECT_EQ(panel->unlockOutline.Get()->sprite, "silhouette_rifle");
  // std::stoi stops at the percent sign, so "1%" reads as 1. The fill shows rounded up, so the
  // smallest first step already reads 1.
  EXPECT_LE(std::stoi(PanelText()), 1) << "the fill starts at the saved 0 (the tween's first step ran this frame)";

  const std::vector<std::string> texts = TextsOver(150);
  // Three different texts prove that the fill passes through values between its start and 25%
  // instead of jumping there.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.back(), "25%");
  for (std::size_t i = 1; i < texts.size(); ++i)
    EXPECT_LT(std::stoi(texts[i - 1]), std::stoi(texts[i])) << "the percentage only climbs";
  EXPECT_FLOAT_EQ(panel->unlockFill.Get()->fillAmount, 0.25f);
  EXPECT_TRUE(Db().UnlockedMembers().empty());
}

TEST_F(UnlockPanel, TheLeaveButtonBecomesUsableOnlyAfterTheFillAndItsFade) {
  Chain({"rifle"}, 0.25f);
  Panel(2);
  Frames(110); // the fill still runs
  EXPECT_FALSE(LeaveButton().interactable);
  EXPECT_FLOAT_EQ(LeaveButton().alpha, 0);
  // At 130 frames in all the button is partly visible but must not take a press yet.
  Frames(20); // the fill is done, the fade runs
  EXPECT_FALSE(LeaveButton().interactable);
  EXPECT_GT(LeaveButton().alpha, 0);
  Frames(30);
  EXPECT_FLOAT_EQ(LeaveButton().alpha, 1);
  EXPECT_TRUE(LeaveButton().interactable);
  EXPECT_TRUE(LeaveButton().blocksRaycasts);
}

TEST_F(UnlockPanel, TheFourthQuarterUnlocksTheMemberAndStartsTheNextItemAtZero) {
  Chain({"rifle", "laser"}, 0.25f);
  Db().UnlockableItem.SetValue("rifle");
  // One step of 0.25 on top of 0.75 reaches 1, so this visit completes the rifle.
  Db().UnlockableItemProgress.SetValue(0.75f);
  Panel();
  Frames(1);
  EXPECT_EQ(Db().UnlockedMembers(), (std::vector<std::string>{"member_rifle"}));
  EXPECT_EQ(Db().LastUnlockedMember.Value(), "member_rifle");
  EXPECT_EQ(Db().UnlockableItem.Value(), "laser");
  // The step was spent on the rifle, so the laser is saved at 0 and not at 0.25.
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 0);

  // The save already names the laser, yet the panel goes on to play the rifle's last quarter.
  const std::vector<std::string> texts = TextsOver(150);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "100%") << "the fill stops at the whole picture";
  EXPECT_EQ(texts.back(), "YOU'VE UNLOCKED\nThe rifle");
  EXPECT_TRUE(panel->isUnlocked);
}

TEST_F(UnlockPanel, TheLastItemMarksTheEndAndTheNextVisitHidesThePanel) {
  Chain({"rifle"}, 0.5f);
  Db().UnlockableItem.SetValue("rifle");
  Db().UnlockableItemProgress.SetValue(0.5f);
  Panel();
  Frames(1);
  // Progress past 1 is the mark for a finished chain. The item's name stays, as there is no next
  // one to save.
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 1.1f);
  EXPECT_EQ(Db().UnlockableItem.Value(), "rifle");

  // The frame after Destroy lets the old panel go before the new one is built on the same saved
  // data.
  Engine::Destroy(panel->GetGameObject());
  Frames(1);
  Panel();
  Frames(1);
  EXPECT_FALSE(Shown(panel->unlockBack.Get()));
  EXPECT_FALSE(Shown(panel->unlockText.Get()));
  EXPECT_FALSE(Shown(panel->godrays.Get()));
  EXPECT_FALSE(panel->unlockableItem.Get());
  Frames(40);
  EXPECT_TRUE(LeaveButton().interactable) << "with nothing to fill the button fades in at once";
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 1.1f);
  EXPECT_EQ(Db().UnlockedMembers(), (std::vector<std::string>{"member_rifle"}));
}

TEST_F(UnlockPanel, ASavedItemTheDataLacksRestartsTheChainAtItsFirstLockedMember) {
  Chain({"rifle", "laser", "shotgun"}, 0.25f);
  Db().UnlockedMembers().push_back("member_rifle");
  Db().SaveMembers();
  Db().UnlockableItem.SetValue("crossbow");
  // The 0.5 belonged to the missing item and is dropped: the laser ends at 0 + 0.25, not at 0.75.
  Db().UnlockableItemProgress.SetValue(0.5f);
  Engine::Log::Capture capture;
  Panel();
  Frames(1);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_THAT(capture.Errors()[0], HasSubstr("UnlockableItem"));
  EXPECT_THAT(capture.Errors()[0], HasSubstr("\"crossbow\""));
  EXPECT_THAT(capture.Errors()[0], HasSubstr("GameplaySettings.unlockables"));
  EXPECT_EQ(Db().UnlockableItem.Value(), "laser");
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 0.25f) << "the restarted item gains this visit's step";
  EXPECT_EQ(Db().UnlockedMembers(), (std::vector<std::string>{"member_rifle"})) << "nothing unlocked is lost";
  EXPECT_TRUE(Shown(panel->unlockBack.Get()));
}

TEST_F(UnlockPanel, WithoutAChainInTheSettingsThePanelHidesAndSavesNothing) {
  Panel();
  Frames(1);
  EXPECT_FALSE(Shown(panel->unlockBack.Get()));
  EXPECT_EQ(Db().UnlockableItem.Value(), "");
  EXPECT_FLOAT_EQ(Db().UnlockableItemProgress.Value(), 0);
}

TEST(UnlockFillText, IsTheFillInPercentRoundedUp) {
  // 0.251 is 25.1 percent and shows 26%, while an exact 0.25 stays at 25%. Rounding up also means
  // 0.999 already reads 100%.
  const std::pair<float, const char*> cases[] = {{0, "0%"},        {0.25f, "25%"}, {0.251f, "26%"},
                                                 {0.999f, "100%"}, {1, "100%"},    {0.25f + 0.5f, "75%"}};
  for (const auto& [fill, text] : cases) EXPECT_EQ(UnlockableItemBlock::FillText(fill), text) << fill;
}

} // namespace
