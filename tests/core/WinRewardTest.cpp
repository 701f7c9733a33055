// The level reward table: the reward per passed-level count, and the tables a settings file may
// not hold (each one line naming the file and the field).

#include "core/WinReward.h"
#include "core/CoreSettings.h"

#include "support/TempDir.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quarn::Utils::RewardChunk;
using Quarn::Utils::WinReward;

// The reward begins at the start offset, and each passed level adds the increase of the last chunk
// whose fromLevelNumber it has reached. Zero or negative counts give the start offset unchanged.
TEST(WinRewardTable, GrowsByTheLastChunkThatAppliesPerPassedLevel) {
  struct Case {
    std::vector<RewardChunk> chunks;
    float startOffset;
    int passed;
    float reward;
  };
  // The defaults come from a fresh table, so the rows using them also pin its built-in chunks: 50
  // more per level, 100 after one and 200 after three.
  const std::vector<RewardChunk> defaults = WinReward{}._chunks;
  const std::vector<RewardChunk> twoSteps{{50, 0}, {100, 5}};
  // With two steps, levels 1 to 4 add 50 each: 50 + 200 = 250. Level 5 is the first to add 100,
  // giving 350, and level 7 reaches 550. In the last row levels 1 and 2 lie below the first chunk
  // and add nothing, so 10 grows by 20 only at levels 3 and 4.
  for (const Case& c : {Case{defaults, 50, 0, 50}, Case{defaults, 50, -3, 50}, Case{defaults, 50, 1, 100},
                        Case{defaults, 50, 3, 200}, Case{twoSteps, 50, 4, 250}, Case{twoSteps, 50, 5, 350},
                        Case{twoSteps, 50, 7, 550}, Case{{{20, 3}}, 10, 4, 10 + 20 + 20}}) {
    WinReward table;
    table._chunks = c.chunks;
    table._startOffset = c.startOffset;
    EXPECT_EQ(table.GetRewardForCurrentLevel(c.passed), c.reward) << c.passed;
  }
}

TEST(WinRewardTable, ABadTableInTheSettingsFileIsOneLineNamingFileAndField) {
  struct Case {
    const char* table;
    const char* message;
  };
  // The second table repeats level 5 and the third falls from 3 to 0. Both expect the same
  // message, so equal numbers count as not rising.
  for (const Case& c : {
           Case{R"({ "_chunks": [], "_startOffset": 50 })",
                "settings/CoreSettings.json: /winReward/_chunks: expected at least one reward chunk"},
           Case{R"({ "_chunks": [ { "rewardIncrease": 50, "fromLevelNumber": 5 },
                                  { "rewardIncrease": 80, "fromLevelNumber": 5 } ] })",
                "settings/CoreSettings.json: /winReward/_chunks: expected chunks in rising fromLevelNumber"},
           Case{R"({ "_chunks": [ { "rewardIncrease": 50, "fromLevelNumber": 3 },
                                  { "rewardIncrease": 80, "fromLevelNumber": 0 } ] })",
                "settings/CoreSettings.json: /winReward/_chunks: expected chunks in rising fromLevelNumber"},
           Case{R"({ "_chunks": [ { "rewardIncrease": -10, "fromLevelNumber": 0 } ] })",
                "settings/CoreSettings.json: /winReward/_chunks/0/rewardIncrease: expected an increase of 0 or more "
                "(the reward never falls)"},
       }) {
    // A new folder and runtime per case, so no table or loaded settings carry over from the
    // previous one.
    TestSupport::TempDir data("cropfire-winreward");
    data.Write("settings/CoreSettings.json", std::string(R"({ "winReward": )") + c.table + " }");
    Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
    auto loaded = Engine::ResourceStore::Of(runtime).LoadSingleton<Quarn::Core::CoreSettings>();
    ASSERT_FALSE(loaded.Ok()) << c.table;
    EXPECT_EQ(loaded.Error().find('\n'), std::string::npos) << loaded.Error();
    // Looks for the message as a part of the error, so extra text around it is allowed, but the
    // line break check above still keeps it to one line.
    EXPECT_NE(loaded.Error().find(c.message), std::string::npos) << loaded.Error();
  }
}

TEST(WinRewardTable, TheShippedTableLoads) {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  auto loaded = Engine::ResourceStore::Of(runtime).LoadSingleton<Quarn::Core::CoreSettings>();
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  // With no level passed the chunks do not count, so this pins the shipped start offset at 50.
  EXPECT_EQ(loaded.Value()->winReward.GetRewardForCurrentLevel(0), 50);
}

} // namespace
