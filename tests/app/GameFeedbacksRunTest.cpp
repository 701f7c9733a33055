// The game's events play their feedback lists in headless runs of the shipped scenes: the
// scenes' GameFeedbackTally counts runs per list ("feedback.<list>") and per kind
// ("feedbackKind.<class>"). Hits, deaths, shots, explosions, crate pick-ups, crop cuts, doors,
// portals, wins and losses each run theirs, and among the kinds run are sounds, punches, particle
// spawns and camera shakes. The picture of the fight shows the sparks of the squad's hits where
// they are hit.

#include "AppRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using AppRun::Number;

std::string Input(const std::string& name) { return std::string(CROPFIRE_SOURCE_DIR) + "/tests/data/" + name; }

struct Case {
  const char* scene;
  std::string options;
  std::vector<const char*> lists;     // feedback lists that must have run
  std::vector<const char*> alongside; // summary counts each list above must reach or pass, in order
};

TEST(GameFeedbacksRun, EveryEventOfTheScenesRunsItsFeedbackListWithSoundPunchParticlesAndShake) {
  const std::vector<Case> cases = {
      {"arena",
       "--seconds 30 --input " + Input("arena_fight.input"),
       {"Hit feedback", "Death feedback", "Squad hit feedback", "Shot feedback", "Explosion feedback", "Crate flight"},
       {}},
      {"field",
       "--seconds 7 --input " + Input("field_walk.input"),
       {"Cut feedback", "Crate flight"},
       {"cropsCut", "cratesPicked"}},
      {"rooms",
       "--seconds 45 --seed 1 --input " + Input("rooms_walk.input"), // the seed RoomsRunTest walks with
       {"Open feedback", "Portal hit feedback", "Portal break feedback", "Spawn feedback", "Death feedback",
        "Win feedback", "Squad hit feedback"},
       {"doorsOpened"}},
      {"boss",
       "--seconds 40 --input " + Input("boss_fight.input"),
       {"Boss death feedback", "Hit feedback", "Win feedback"},
       {}},
      // Standing still the squad is overrun.
      {"arena", "--seconds 60", {"Squad death feedback", "Lose feedback"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const AppRun::SceneRun run = AppRun::RunScene(c.scene, c.options);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
    const std::string& line = run.line;
    for (std::size_t i = 0; i < c.lists.size(); ++i) {
      const std::string key = std::string("feedback.") + c.lists[i];
      EXPECT_GT(Number(line, key), 0) << key << ": " << line;
      // One run per event: a cut or a door plays its list once.
      if (i < c.alongside.size()) {
        EXPECT_GT(Number(line, c.alongside[i]), 0) << line;
        EXPECT_EQ(Number(line, key), Number(line, c.alongside[i])) << key << " against " << c.alongside[i];
      }
    }
    for (const char* kind : {"FeedbackSound", "FeedbackSpawn", "FeedbackPunch"})
      EXPECT_GT(Number(line, std::string("feedbackKind.") + kind), 0) << kind << ": " << line;
    // Nothing hits or explodes in the field.
    if (std::string(c.scene) != "field") {
      EXPECT_GT(Number(line, "feedbackKind.FeedbackCameraShake"), 0) << line;
    }
    // The rooms scene's HUD has the vignette the squad's hit list flashes.
    if (std::string(c.scene) == "rooms") {
      EXPECT_EQ(Number(line, "feedbackKind.FeedbackEvent"), Number(line, "feedback.Squad hit feedback")) << line;
    }
  }
}

// The same fight twice, standing still while the enemies close in on the squad: once with the
// shipped data and once with a copy whose squad hit sparks have no particles (the pool member stays,
// so the feedback runs and every draw is the same). The pictures differ only in the sparks: a
// patch of added light round the squad, nowhere else.
TEST(GameFeedbacksRun, TheSquadsHitsShowTheirSparksWhereTheyAreHit) {
  TestSupport::TempDir folder{"cropfire-sparks"};
  const auto dark = folder / "data";
  std::filesystem::copy(CROPFIRE_DATA_DIR, dark, std::filesystem::copy_options::recursive);
  folder.Write("data/templates/effects/hit_spark.json",
               R"({"name": "Hit spark", "components": [{"class": "PoolMember"}]})");
  const auto shoot = [&](const std::string& name, const std::string& data) {
    const auto png = folder / (name + ".png");
    const AppRun::Result result = AppRun::Cropfire("--headless --scene arena --seconds 4 --save-dir " +
                                                   (folder / name).string() + data + " --screenshot " + png.string());
    EXPECT_EQ(result.exitCode, 0) << result.out;
    return std::make_pair(AppRun::SummaryLine(result.out), AppRun::LoadPng(png.string()));
  };
  const auto [line, lit] = shoot("shipped", "");
  const auto [darkLine, unlit] = shoot("dark", " --data " + dark.string());
  ASSERT_GT(Number(line, "feedback.Squad hit feedback"), 5) << line;
  ASSERT_EQ(line, darkLine) << "the same fight";
  ASSERT_FALSE(lit.Empty());
  ASSERT_EQ(lit.width, unlit.width);
  ASSERT_EQ(lit.height, unlit.height);

  long differ = 0, brighter = 0;
  int left = lit.width, right = 0, top = lit.height, bottom = 0;
  for (int y = 0; y < lit.height; ++y)
    for (int x = 0; x < lit.width; ++x) {
      const auto a = lit.At(x, y), b = unlit.At(x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 60) continue;
      ++differ;
      brighter += a[0] + a[1] + a[2] > b[0] + b[1] + b[2];
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_GT(differ, 60) << "sparks on screen";
  EXPECT_EQ(brighter, differ) << "sparks only add light";
  EXPECT_LT(right - left, 200) << "round the squad, from " << left << " to " << right;
  EXPECT_LT(bottom - top, 200) << "round the squad, from " << top << " to " << bottom;
}

} // namespace
