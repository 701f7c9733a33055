// The game's events play their feedback lists in headless runs of the shipped scenes: the
// scenes' GameFeedbackTally counts runs per list ("feedback.<list>") and per kind ("feedbackKind.<class>").
// Hits, deaths, shots, explosions, crate pick-ups, crop cuts, doors and portals each run theirs, and
// among the kinds run are sounds, punches, particle spawns and camera shakes. The picture of the
// fight shows the sparks of the hits.

#include "AppRun.h"

#include <gtest/gtest.h>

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
       "--seconds 45 --input " + Input("rooms_walk.input"),
       {"Open feedback", "Portal hit feedback", "Portal break feedback", "Spawn feedback", "Death feedback"},
       {"doorsOpened"}},
      {"boss", "--seconds 40 --input " + Input("boss_fight.input"), {"Boss death feedback", "Hit feedback"}, {}},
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
  }
}

} // namespace
