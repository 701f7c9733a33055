// The level flow of the gameplay scene: which level the switcher creates from the saved progress,
// how the scene loader leaves a level, the level's number and reward, and the analytics rows.

#include "PersistenceTestSupport.h"

#include "persistence/AnalyticsPellam.h"
#include "persistence/ApplicationStart.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/LastLevelSceneLoader.h"
#include "persistence/Level.h"
#include "persistence/LevelsSwitcher.h"
#include "persistence/SceneLoader.h"
#include "persistence/SceneTransitionAnimations.h"

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "game/GameTypes.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/storage/AnalyticsLog.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace Quarn;
namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::Core::GameStateMachine;
using Quarn::Core::SceneLoader;
using Quarn::Gameplay::Level;

namespace {

// Builds the scenes of a small build list from code: "menu" (no level) and the level scenes.
class CodeScenes : public Engine::SceneLoader {
public:
  explicit CodeScenes(std::function<void(Engine::Scene&, const std::string&)> build) : _build(std::move(build)) {}
  // The build list the loader counts levels from: two names end in a number, so
  // CountOfLevelsInGame() is 2 and "menu" is not counted.
  Engine::Result<std::vector<std::string>> SceneNames() override {
    return std::vector<std::string>{"menu", "game_1", "game_2"};
  }
  // Counts the build before filling the scene. Tests read the count to tell whether a scene was
  // loaded again, which its name alone cannot show when a level reloads itself.
  Engine::Result<void> Build(Engine::Scene& scene, const std::string& name) override {
    ++builds[name];
    _build(scene, name);
    return {};
  }
  std::map<std::string, int> builds;

private:
  std::function<void(Engine::Scene&, const std::string&)> _build;
};

// Makes a level template in memory, with a path that only serves as its label. The root is a
// reference into the holder scene; moving the unique_ptr hands over ownership but leaves the scene
// where it is, so the reference stays valid.
std::shared_ptr<const Engine::ObjectTemplate> MakeTemplate(const std::string& name) {
  auto holder = std::make_unique<Engine::Scene>(name);
  holder->BeginBatch();
  Engine::GameObject& root = holder->CreateObject(name);
  return std::make_shared<Engine::ObjectTemplate>("levels/" + name + ".json", std::move(holder), root);
}

class LevelFlow : public PersistenceTest::SaveFixture {
protected:
  void SetUp() override {
    SaveFixture::SetUp();
    RegisterGameTypes();
    Engine::TweenSystem::Install(runtime);
    // The store shares this object with the fixture, so a test can change a setting through core
    // after SetUp and the running code sees it.
    core = std::make_shared<Core::CoreSettings>();
    // Without a delay, leaving a level takes a single frame, which Reload() counts on. Tests of
    // the wait set their own delay.
    core->nextLevelLoadDelay = 0;
    Engine::ResourceStore::Of(runtime).SetSingleton<Core::CoreSettings>(core);
    SetLevels(3);
    // Captures the fixture and not its values, so configure and withAnalytics are read at each
    // build: a test may change them between loads and the next scene follows.
    build = [this](Engine::Scene& scene, const std::string& name) {
      if (name == "menu") return;
      scene.CreateObject("StateMachine").AddComponent<GameStateMachine>();
      scene.CreateObject("Progress").AddComponent<Databases::GameProgressionDatabase>();
      scene.CreateObject("Level").AddComponent<Level>().SetSceneNumber(Level::SceneNumberOf(name));
      auto& switcher = scene.CreateObject("Switcher").AddComponent<LevelsSwitcher>();
      // Runs while the scene is being built, early enough for the switcher to use these settings
      // when it picks its level.
      if (configure) configure(switcher);
      if (withAnalytics) scene.CreateObject("Analytics").AddComponent<AnalyticsPellam>();
    };
    auto owned = std::make_unique<CodeScenes>(build);
    // Taken before the move, since the runtime owns the loader afterwards; the pointer is good
    // only while the runtime keeps this loader.
    scenes = owned.get();
    runtime.SetSceneLoader(std::move(owned));
  }

  // Replaces the whole settings object, so only scenes loaded afterwards use the new list. Level i
  // is named "level" and i, which lets Created() tell the index that was chosen; a count of 0
  // gives an empty list.
  void SetLevels(int count) {
    auto settings = std::make_shared<Core::GameplaySettings>();
    for (int i = 0; i < count; ++i) {
      auto made = MakeTemplate("level" + std::to_string(i));
      settings->levels.emplace_back(made->Path(), made);
    }
    gameplay = settings;
    Engine::ResourceStore::Of(runtime).SetSingleton<Core::GameplaySettings>(settings);
  }

  void Load(const std::string& name) {
    auto loaded = runtime.LoadSceneNow(name);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  }
  // The name of the level object the switcher created ("" when none).
  std::string Created() {
    auto* switcher = runtime.ActiveScene().FindFirst<LevelsSwitcher>();
    Engine::GameObject* created = switcher ? switcher->CreatedLevel() : nullptr;
    return created ? created->Name() : "";
  }
  void Win() { Facade::_stateMachine()->Push<Core::WinState>(); }
  void Lose() { Facade::_stateMachine()->Push<Core::LoseState>(); }
  // Leaves the level through the loader and runs the frame that loads the next scene.
  void Reload() {
    // The request only marks the scene to be left; the next one is built inside the frame that
    // follows.
    Facade::_sceneLoader()->ReloadCurrentScene();
    runtime.Frame();
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  std::shared_ptr<Core::CoreSettings> core;
  std::shared_ptr<Core::GameplaySettings> gameplay;
  CodeScenes* scenes = nullptr;
  std::function<void(Engine::Scene&, const std::string&)> build; // the objects of each scene
  std::function<void(LevelsSwitcher&)> configure;
  bool withAnalytics = false;
};

struct Choice {
  // The number of levels passed, the length of the list, and the level from which repeats start,
  // counted from 1: a minRepeat of 2 keeps index 0 out of the repeats.
  int passed, count, minRepeat;
  bool random;
  // The index played last, or -1 when there is none to leave out.
  int last;
  std::set<int> expected; // every index the choice may give
};

// While passed is below the list length it is itself the index. After that the candidates run from
// minRepeat - 1 to the end: in order the pick is minRepeat - 1 plus passed modulo their number, at
// random it is one of them without the last one played.
TEST(LevelChoice, InOrderThenRepeatsFromTheChosenPoint) {
  const std::set<int> allBut7 = {0, 1, 2, 3, 4, 5, 6, 8, 9};
  const Choice table[] = {
      {0, 10, 1, true, -1, {0}},     // first run
      {3, 10, 1, true, 2, {3}},      // three wins: the fourth template
      {9, 10, 1, true, 8, {9}},      // the last level in list order
      {12, 10, 2, false, 3, {4}},    // in order: 1 + 12 mod 9
      {10, 10, 1, false, 9, {0}},    // in order from the start
      {12, 10, 1, true, 7, allBut7}, // random: never the last one again
      {12, 10, 9, true, 9, {8}},     // two candidates, the last left out
      {12, 10, 10, true, 9, {9}},    // a single candidate stays even when it was last
      {12, 10, 2, true, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Choice& c : table) {
    std::set<int> seen;
    // The rarest index in the table has odds of 1 in 16, so it is due about 25 times in 400 seeds.
    // For the in-order rows the same loop shows that the seed has no influence.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      Utilities::QMath::Seed(seed);
      seen.insert(LevelsSwitcher::ChooseIndex(c.passed, c.count, c.minRepeat, c.random, c.last));
    }
    EXPECT_EQ(seen, c.expected) << "passed " << c.passed << ", min repeat " << c.minRepeat << ", last " << c.last;
  }
  // The random repeat draws with the list pick: its first and last candidates come half as often as
  // each of the others.
  struct Odds {
    int minRepeat, last;
    std::vector<int> candidates;
  };
  const Odds odds[] = {
      {1, 7, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
      {1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, // the ends are those of the candidates, not of the list
      {2, 9, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Odds& o : odds) {
    std::map<int, int> counts;
    const int draws = 16000;
    Utilities::QMath::Seed(11);
    for (int i = 0; i < draws; ++i) ++counts[LevelsSwitcher::ChooseIndex(12, 10, o.minRepeat, true, o.last)];
    // The two ends share one full portion, so nine candidates make eight portions: 16000 / 8 =
    // 2000 draws for an inner index and 1000 for an end.
    const double inner = static_cast<double>(draws) / static_cast<double>(o.candidates.size() - 1);
    // Has to come before the lookups below, because operator[] adds a missing index to the map and
    // would hide a candidate that was not drawn.
    EXPECT_EQ(counts.size(), o.candidates.size()) << "last " << o.last;
    for (std::size_t i = 0; i < o.candidates.size(); ++i) {
      const bool end = i == 0 || i + 1 == o.candidates.size();
      const double expected = end ? inner / 2 : inner;
      EXPECT_NEAR(counts[o.candidates[i]], expected, expected * 0.1)
          << "index " << o.candidates[i] << ", last " << o.last;
    }
  }
}

TEST_F(LevelFlow, AWinMovesOnALossReplaysAndTheChoiceIsSaved) {
  Load("game_1");
  EXPECT_EQ(Created(), "level0");
  EXPECT_EQ(Kv("LastShuffledIndexLevels"), "int|0");
  EXPECT_EQ(Kv("IsLastLevelWin"), "absent");
  // The first choice stores the flag as false under the key with the "Levels" ending. The win
  // itself turns it true, before the level is left, and that flag decides between moving on and
  // replaying.
  EXPECT_EQ(Kv("IsLastLevelWinLevels"), "bool|0");
  Win();
  EXPECT_EQ(Kv("IsLastLevelWinLevels"), "bool|1");
  Reload();
  EXPECT_EQ(Created(), "level1");
  Lose();
  Reload();
  EXPECT_EQ(Created(), "level1") << "a lost level is played again";
  Reload(); // left without a result: played again too
  EXPECT_EQ(Created(), "level1");
  Win();
  Reload();
  EXPECT_EQ(Created(), "level2");
  // All three passed: from now on each level is a random repeat of one of the two others, each as
  // likely as the other, never the one just played.
  std::map<std::pair<std::string, std::string>, int> moves; // (played, next) -> times
  std::string played = "level2";
  // A fixed seed makes the 60 rounds the same on each run, so the spread checked below cannot fail
  // by chance.
  Utilities::QMath::Seed(5);
  for (int round = 0; round < 60; ++round) {
    Win();
    Reload();
    ASSERT_NE(Created(), played) << "round " << round;
    ++moves[{played, Created()}];
    played = Created();
  }
  const std::string names[] = {"level0", "level1", "level2"};
  for (const std::string& from : names) {
    std::vector<int> next;
    for (const std::string& to : names)
      if (to != from) next.push_back(moves[{from, to}]);
    // About 20 of the 60 moves leave from each level. The two possible followers are both ends of
    // the candidate range and so equally likely; a quarter of the total is a wide margin, for
    // example at least 5 of 20.
    const int total = next[0] + next[1];
    EXPECT_GE(total, 10) << from;
    for (const int times : next)
      EXPECT_GE(times, total / 4) << "after " << from << ": " << next[0] << " and " << next[1];
  }
}

// Starts of the game after every level is passed, each a new process (its generator at its first
// state) with its own --seed: the random repeat must draw from the run's seeded stream, so over
// the seeds both levels other than the last one come up.
TEST_F(LevelFlow, TheRandomRepeatAtAStartFollowsTheRunsSeed) {
  std::map<std::string, int> repeats;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // All three levels are passed and the last one, index 2, was won, so the start must pick a
    // repeat from 0 and 1. The three entries are written again each round because the start before
    // saved its own choice in the same store.
    Databases::SaveStores::Check(Db().KeyValues().Save<std::int32_t>("PassedLevels", 3));
    Databases::SaveStores::Check(Db().KeyValues().Save<std::int32_t>("LastShuffledIndexLevels", 2));
    Databases::SaveStores::Check(Db().KeyValues().Save<bool>("IsLastLevelWinLevels", true));
    // The generator is shared by the whole process, so it is put back by hand; otherwise a round
    // would go on from the state the previous one left.
    Utilities::QMath::Seed(0);
    Engine::Runtime start{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::ResourceStore::Of(start).SetSingleton<Core::CoreSettings>(core);
    Engine::ResourceStore::Of(start).SetSingleton<Core::GameplaySettings>(gameplay);
    start.SetSceneLoader(std::make_unique<CodeScenes>(build));
    // Comes before the load because the switcher draws while the scene is loaded. A draw from the
    // unseeded generator would give the same level in all 40 rounds, and one of the two counts
    // below would be 0.
    Databases::ApplicationStart::Install(start, seed);
    ASSERT_TRUE(start.LoadSceneNow("game_1").Ok());
    auto* switcher = start.ActiveScene().FindFirst<LevelsSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_NE(switcher->CreatedLevel(), nullptr);
    ++repeats[switcher->CreatedLevel()->Name()];
  }
  EXPECT_EQ(repeats.count("level2"), 0u) << "never the level played last";
  EXPECT_GE(repeats["level0"], 5);
  EXPECT_GE(repeats["level1"], 5);
}

TEST_F(LevelFlow, DebugLevelWinsOverTheSavedChoiceAndResetStartsAgain) {
  Load("game_1");
  Win();
  Reload();
  EXPECT_EQ(Created(), "level1");
  // The debug number counts from 1, so 3 is index 2, "level2".
  configure = [](LevelsSwitcher& s) { s.SetDebugCurrentLevel(3); };
  Reload();
  EXPECT_EQ(Created(), "level2");
  EXPECT_EQ(Kv("LastShuffledIndexLevels"), "int|1") << "a debug level leaves the saved choice alone";
  configure = nullptr;
  // The reset forgets the index and sets the flag to won, so the next load makes a new choice
  // instead of replaying. One level is passed, which gives index 1.
  runtime.ActiveScene().FindFirst<LevelsSwitcher>()->ResetData();
  EXPECT_EQ(Kv("LastShuffledIndexLevels"), "int|-1");
  EXPECT_EQ(Kv("IsLastLevelWinLevels"), "bool|1");
  Reload();
  EXPECT_EQ(Created(), "level1") << "the passed-level count still decides";
}

TEST_F(LevelFlow, BadListsAndTemplatesAreOneLineEachAndTheGameGoesOn) {
  Engine::Log::Capture log;
  SetLevels(0);
  // An empty list is an error in the log but not a failed load: Load() still expects success, and
  // the scene simply has no created level.
  Load("game_1");
  EXPECT_EQ(Created(), "");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"data/settings/GameplaySettings.json: /levels: expected at least "
                                                   "one level template, found none"});

  log.Clear();
  SetLevels(2);
  // Keeps a path but no template, so index 0, the choice for a first run, cannot be created and
  // the switcher has to fall back on the other level.
  gameplay->levels[0].Set("levels/missing.json", nullptr);
  Load("game_1");
  EXPECT_EQ(Created(), "level1") << "the one level that can be created";
  ASSERT_EQ(log.Errors().size(), 1u);
  // Only the start of the line is compared; what follows the colon is the reason the template
  // could not be loaded.
  EXPECT_TRUE(log.Errors()[0].starts_with(
      "data/settings/GameplaySettings.json: /levels/0: could not create level 'levels/missing.json': "))
      << log.Errors()[0];
}

TEST_F(LevelFlow, MinRepeatLevelOutOfRangeIsReportedAndTreatedAsOne) {
  Engine::Log::Capture log;
  Load("game_1");
  // The starting point matters only once the list is used up, so the count is put above the three
  // levels.
  Facade::_db()->PassedLevels.SetValue(5);
  // The values just outside the range of 1 to 3, one on each side.
  for (int value : {0, 4}) {
    log.Clear();
    configure = [value](LevelsSwitcher& s) {
      s.SetMinRepeatLevel(value);
      s.SetRandomOnLoop(false);
    };
    Win();
    Reload();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"LevelsSwitcher._minRepeatLevel: expected 1 to 3 (the levels in "
                                                     "data/settings/GameplaySettings.json), found " +
                                                     std::to_string(value) + "; 1 is used"});
    // With 1 used instead, the in-order pick is passed modulo 3: the first win makes 6 and gives
    // level0, the second makes 7 and gives level1.
    EXPECT_EQ(Created(), "level" + std::to_string(Facade::_db()->PassedLevels.Value() % 3));
  }
}

TEST_F(LevelFlow, LeavingALevelPushesSceneLoadingWaitsOnceAndClearsTweens) {
  core->nextLevelLoadDelay = 0.5f;
  Load("game_1");
  Engine::TweenManager& tweens = Engine::TweenManager::CurrentOrAssert();
  // Due after 60 s, far longer than the test runs, so it can only go away by being cleared.
  tweens.DelayedCall(60, [] {});
  ASSERT_EQ(tweens.ActiveCount(), 1);
  bool leaving = false;
  Facade::_stateMachine()->On<Core::SceneLoading>([&] { leaving = true; });
  SceneLoader* loader = Facade::_sceneLoader();
  loader->ReloadCurrentScene();
  loader->LoadScene("menu"); // a load has begun: nothing
  EXPECT_TRUE(leaving);
  EXPECT_TRUE(loader->IsSceneLoading());
  for (int frame = 0; frame < 25; ++frame) runtime.Frame(); // 0.42 s
  EXPECT_EQ(scenes->builds["game_1"], 1) << "still waiting";
  // The tweens live on through the wait and are cleared when the scene is really left, not when
  // leaving is requested.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  // 35 frames in all are 0.58 s, past the delay of 0.5 s. The reload has then happened once, and
  // the request for "menu" was dropped, not kept for later.
  for (int frame = 0; frame < 10; ++frame) runtime.Frame();
  EXPECT_EQ(scenes->builds["game_1"], 2);
  EXPECT_EQ(scenes->builds["menu"], 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(LevelFlow, NoDelayReloadsInTheFrameOfTheState) {
  core->clearTweensOnSceneExit = false;
  Load("game_1");
  Engine::TweenManager::CurrentOrAssert().DelayedCall(60, [] {});
  Facade::_sceneLoader()->ReloadCurrentScene();
  EXPECT_TRUE(Facade::_stateMachine()->Was<Core::SceneLoading>());
  runtime.Frame();
  EXPECT_EQ(scenes->builds["game_1"], 2);
  // The delayed call outlives the scene it was made in, so the manager is not tied to a scene and
  // clearing is a separate step.
  EXPECT_EQ(Engine::TweenManager::CurrentOrAssert().ActiveCount(), 1) << "clearing is off";
}

TEST_F(LevelFlow, AMenuIsLeftAtOnceWithoutStateOrWait) {
  // Long enough that a single frame could not finish it; arriving in "game_2" after one frame
  // shows that no wait was started.
  core->nextLevelLoadDelay = 5;
  Load("menu");
  Facade::_sceneLoader()->LoadScene("game_2");
  // Looks in the scene itself, because asking the facade could create the state machine whose
  // absence is being checked.
  EXPECT_EQ(runtime.ActiveScene().FindFirst<GameStateMachine>(), nullptr) << "no state machine was made";
  runtime.Frame();
  EXPECT_EQ(SceneLoader::CurrentSceneName(), "game_2");
}

TEST_F(LevelFlow, LoadLevelChecksTheNumberAndOpensTheGameplayScene) {
  // A number out of range on either side becomes 1, so 999 opens level 1 and not the highest
  // level, 2. The number used is returned at once, while the scene changes in the next frame.
  struct Case {
    std::string from;
    int number;
    int used;
    std::vector<std::string> errors;
    std::string opened;
  };
  const Case cases[] = {
      {"menu", 0, 1, {SceneLoader::LevelTooLowError}, "game_1"},
      {"menu", 999, 1, {SceneLoader::LevelTooHighError}, "game_1"},
      {"menu", 2, 2, {}, "game_1"},
      {"game_2", -3, 1, {SceneLoader::LevelTooLowError}, "game_2"}, // a level scene reloads itself
  };
  EXPECT_EQ(SceneLoader::CountOfLevelsInGame(), 2);
  for (const Case& c : cases) {
    Load(c.from);
    // Starts after the load, so only lines logged from here on are compared.
    Engine::Log::Capture log;
    SceneLoader* loader = Facade::_sceneLoader();
    // Used when the current scene is not a level; the last case stays in "game_2" although
    // "game_1" is set here.
    loader->SetGameplayScene("game_1");
    EXPECT_EQ(loader->LoadLevel(c.number), c.used) << c.number;
    EXPECT_EQ(log.Errors(), c.errors) << c.number;
    runtime.Frame();
    EXPECT_EQ(SceneLoader::CurrentSceneName(), c.opened) << c.number;
  }
}

TEST_F(LevelFlow, TheLastLevelLoaderOpensTheGameplaySceneOnItsFirstFrame) {
  Load("menu");
  Facade::_sceneLoader()->SetGameplayScene("game_2");
  // Within the two levels of the build list, so the loader has no range error to log.
  Facade::_db()->LastSceneNumber.SetValue(2);
  runtime.ActiveScene().CreateObject("Start").AddComponent<Core::LastLevelSceneLoader>();
  Engine::Log::Capture log;
  runtime.Frame();
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(SceneLoader::CurrentSceneName(), "game_2");
}

TEST_F(LevelFlow, TheFadeShowsAfterTheDelayInRealTime) {
  core->nextLevelLoadDelay = 0.2f;
  Load("game_1");
  Engine::GameObject& fadeObject = runtime.ActiveScene().CreateObject("Fade");
  fadeObject.SetActive(false);
  // The fade object dies with its scene; the reference then gives null, which the loop and the
  // check after it rely on, where a plain pointer would dangle.
  Engine::Ref<Engine::GameObject> fade(&fadeObject);
  auto& animations = runtime.ActiveScene().CreateObject("Transition").AddComponent<Core::SceneTransitionAnimations>();
  animations.SetFadeOut(&fadeObject);
  runtime.Frame();                  // first frame: subscribes
  // The slowdown separates the two clocks: the fade is due after 0.2 s of real time, 12 frames,
  // and the load only after 24, so a fade on scaled time would miss the expected count.
  Engine::Time::SetTimeScale(0.5f); // a slowed finish: the load waits 0.4 s of real time
  Facade::_sceneLoader()->ReloadCurrentScene();
  int frames = 0;
  while (fade.Get() && !fade.Get()->ActiveSelf() && frames < 60) {
    runtime.Frame();
    ++frames;
  }
  // Put back before the assertions, because a failing ASSERT leaves the test at once and the
  // slowed time would carry over into later tests.
  Engine::Time::SetTimeScale(1);
  ASSERT_NE(fade.Get(), nullptr) << "the scene was left before the fade showed";
  EXPECT_TRUE(fade.Get()->ActiveSelf());
  EXPECT_NEAR(frames, 12, 1);
  EXPECT_EQ(scenes->builds["game_1"], 1);
}

// Everything after the last underscore must be digits, or the whole name when it has none; an
// empty piece or a stray letter, as in "level_1x", gives -1.
TEST(LevelNumbers, SceneNumberIsTheLastPieceAfterAnUnderscore) {
  const std::pair<const char*, int> table[] = {
      {"level_12", 12}, {"a_b_3", 3}, {"7", 7}, {"game", -1}, {"level_", -1}, {"level_1x", -1}, {"", -1},
  };
  for (const auto& [name, number] : table) EXPECT_EQ(Level::SceneNumberOf(name), number) << name;
}

TEST_F(LevelFlow, RewardFollowsThePassedLevelsAndTheMultiplier) {
  core->winReward._startOffset = 50;
  // Each pair is the gain per level and the passed count from which it applies: 50 + 10 + 10 = 70
  // at two levels, then 100 more for each, so 170 at three and 370 at five.
  core->winReward._chunks = {{10, 0}, {100, 3}};
  Load("game_2");
  Level* level = Facade::_level();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsLast());
  // The number simply goes on after the last level; it does not wrap to 1 or stop at 2.
  EXPECT_EQ(level->GetNextSceneNumber(), 3);
  EXPECT_EQ(Level::ActiveSceneNumber(), 2);
  const std::pair<int, std::int64_t> table[] = {{0, 50}, {1, 60}, {2, 70}, {3, 170}, {5, 370}};
  for (const auto& [passed, reward] : table) {
    Facade::_db()->PassedLevels.SetValue(passed);
    EXPECT_EQ(level->Reward(), reward) << passed;
  }
  // The passed count is still 5 from the end of the loop, so the result is 370 * 1.5 = 555.
  level->RewardMultiplier.SetValue(1.5f);
  EXPECT_EQ(level->Reward(), 555);
}

// The rows of the analytics table as "name fields".
std::vector<std::string> Rows(Engine::SaveDatabase& db) {
  auto events = db.Analytics().Read();
  EXPECT_TRUE(events.Ok()) << events.Error();
  std::vector<std::string> rows;
  for (const auto& event : events.Value()) {
    nlohmann::json fields = nlohmann::json::parse(event.fieldsJson);
    // Durations are sums of frame times and not exact, so they are rounded to one decimal before
    // they are compared as text.
    if (fields.contains("value")) fields["value"] = std::round(fields["value"].get<double>() * 10) / 10;
    EXPECT_EQ(fields.value("device", ""), Engine::DeviceInfo::Current().Describe()) << event.fieldsJson;
    // The device text differs between machines, so it is checked on its own and taken out. The
    // remaining fields are written in alphabetical order, which the expected rows have to follow.
    fields.erase("device");
    rows.push_back(event.name + " " + fields.dump());
  }
  return rows;
}

TEST_F(LevelFlow, AnalyticsReportsStartAndEndWithTheLevelTakenAtTheStart) {
  withAnalytics = true;
  const auto run = [] { Facade::_stateMachine()->Push<Core::RunningState>(); };
  const auto pause = [] { Facade::_stateMachine()->Push<Core::PauseState>(); };
  const auto frames = [this](int count) {
    for (int frame = 0; frame < count; ++frame) runtime.Frame();
  };
  // The level's clock starts at continue and stops while the level is held: 2 s in the menu and a
  // 0.5 s pause are not play.
  Load("game_1");
  pause();
  frames(120);
  run();
  frames(30);
  pause();
  frames(30);
  // Continuing after a pause must not report a second start; the first level has a single start
  // row.
  run();
  frames(30);
  // The win raises the passed count, yet the closing rows must still say level 1, so the number
  // has to be the one held since the start. The running time is 30 + 30 frames, 1.0 s.
  Win();
  Reload();
  run();
  frames(30);
  Lose();
  Reload();
  run();
  // The lost level is played again with a new clock: 90 frames give 1.5 s, without the 0.5 s of
  // the first attempt.
  frames(90);
  Lose();
  EXPECT_EQ(Rows(Db()), (std::vector<std::string>{
                            R"(progression {"progression":"Level 1","score":0,"status":"start"})",
                            R"(progression {"progression":"Level 1","score":0,"status":"complete"})",
                            R"(design {"event":"Levels:Duration:1","value":1.0})",
                            R"(progression {"progression":"Level 2","score":0,"status":"start"})",
                            R"(progression {"progression":"Level 2","score":0,"status":"fail"})",
                            R"(design {"event":"Levels:Duration:2","value":0.5})",
                            R"(progression {"progression":"Level 2","score":0,"status":"start"})",
                            R"(progression {"progression":"Level 2","score":0,"status":"fail"})",
                            R"(design {"event":"Levels:Duration:2","value":1.5})",
                        }));
}

} // namespace
