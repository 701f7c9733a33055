// `cropfire --analytics` prints the analytics table of a save folder as CSV.

#include "AppRun.h"
#include "engine/storage/AnalyticsLog.h"
#include "engine/storage/SaveDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnalyticsRun, PrintsTheSavedEventsAsCsv) {
  TestSupport::TempDir save{"cropfire-app"};
  {
    // Lives only in this inner block, so the database is closed before the binary opens the same
    // folder.
    auto opened = Engine::SaveDatabase::Open(save.Path());
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    auto& log = opened.Value().Analytics();
    ASSERT_TRUE(
        log.Append("progression",
                   R"json({"status":"start","progression":"Level 1","score":0,"device":"Linux 6.1.0 (x86_64)"})json",
                   100)
            .Ok());
    ASSERT_TRUE(log.Append("design", R"({"event":"Levels:Duration:1","value":12.25})", 112.5).Ok());
    ASSERT_TRUE(log.Append("note, with \"quotes\"", R"({"status":"a,b"})", 113).Ok());
  }
  // Standard error is dropped because the output is compared as a whole, and one stray message
  // would break the match.
  const AppRun::Result run = AppRun::Cropfire("--analytics --save-dir " + save.Path().string(), false);
  EXPECT_EQ(run.exitCode, 0);
  // JSON keys are spread over fixed columns and a missing key leaves its cell empty. Times and
  // values get three decimals, so 112.5 prints as 112.500. A cell with a comma or quote is quoted
  // and its inner quotes are doubled.
  EXPECT_EQ(run.out, "id,time,name,status,progression,score,event,value,device\n"
                     "1,100.000,progression,start,Level 1,0,,,Linux 6.1.0 (x86_64)\n"
                     "2,112.500,design,,,,Levels:Duration:1,12.250,\n"
                     "3,113.000,\"note, with \"\"quotes\"\"\",\"a,b\",,,,,\n");
}

// Nothing is written to the folder first, so having no events must count as success, not as an
// error.
TEST(AnalyticsRun, AnEmptySaveFolderPrintsTheHeaderOnly) {
  TestSupport::TempDir save{"cropfire-app"};
  const AppRun::Result run = AppRun::Cropfire("--analytics --save-dir " + save.Path().string(), false);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "id,time,name,status,progression,score,event,value,device\n");
}

} // namespace
