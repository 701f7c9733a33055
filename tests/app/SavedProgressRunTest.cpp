// Runs the built cropfire binary headless and checks what it prints and what it saves.

#include "AppRun.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test gives the app a temporary save folder, lets it run to its end, and compares the exit
// code and printed text with what the folder then holds. Test and app share state through the
// command line, the output and the folder, so the order matters: progress is seeded and its
// database closed before the app starts, and SavedInt opens the folder afresh for each later read.
// Start counts are tracked through the "_seed" value.
std::filesystem::path Binary() { return AppRun::Binary(); }

struct RunResult {
  int status; // the exit code; 0 on success
  std::string out;
};

// Standard output only: two runs must print the very same line.
RunResult Cropfire(const std::string& arguments) {
  AppRun::Result run = AppRun::Cropfire(arguments, false);
  return {run.exitCode, std::move(run.out)};
}

// Returns -999 when the folder can't be opened or the value can't be read, so a failed read
// differs both from the stored numbers expected here and from the fallback -1 that callers pass
// for a missing key.
std::int32_t SavedInt(const std::filesystem::path& folder, const std::string& key, std::int32_t fallback) {
  auto db = Engine::SaveDatabase::Open(folder);
  EXPECT_TRUE(db.Ok()) << db.Error();
  if (!db.Ok()) return -999;
  auto value = db->KeyValues().Load<std::int32_t>(key, fallback);
  EXPECT_TRUE(value.Ok()) << value.Error();
  return value.Ok() ? value.Value() : -999;
}

// The lines of a run's output that are the app's own errors.
std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  // Searching backwards from position 0 can only match at the start of the line, so a line that
  // merely mentions the prefix further on is not counted.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("cropfire: ", 0) == 0) lines.push_back(line);
  return lines;
}

TEST(SavedProgressRun, TwoRunsOnOneSaveFolderPrintTheSameLineAndCountStarts) {
  ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
  TestSupport::TempDir save{"cropfire-app"};
  const std::string arguments = "--headless --scene sandbox --frames 600 --save-dir " + save.Path().string();
  const RunResult first = Cropfire(arguments);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(SavedInt(save.Path(), "_seed", -1), 1);
  const RunResult second = Cropfire(arguments);
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(second.out, first.out);
  EXPECT_NE(first.out.find("\"frames\":600"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"passedLevels\":0"), std::string::npos) << first.out;
  // The second start read what the first saved and advanced it.
  EXPECT_EQ(SavedInt(save.Path(), "_seed", -1), 2);
  EXPECT_EQ(SavedInt(save.Path(), "CompletedLevelsPerSession", -1), 0);
}

TEST(SavedProgressRun, SavedProgressIsSeenByTheNextRun) {
  TestSupport::TempDir save{"cropfire-app"};
  {
    // The inner block closes this database before the app opens the same folder.
    auto db = Engine::SaveDatabase::Open(save.Path());
    ASSERT_TRUE(db.Ok());
    ASSERT_TRUE(db->KeyValues().Save<std::int32_t>("PassedLevels", 6).Ok());
    ASSERT_TRUE(db->KeyValues().Save<std::int32_t>("CompletedLevelsPerSession", 3).Ok());
  }
  const RunResult run = Cropfire("--headless --scene sandbox --frames 5 --seed 7 --save-dir " + save.Path().string());
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"passedLevels\":6"), std::string::npos) << run.out;
  // The seeded 3 must be gone, while the seeded 6 passed levels survive in the printed line.
  EXPECT_EQ(SavedInt(save.Path(), "CompletedLevelsPerSession", -1), 0); // a new session
  EXPECT_EQ(SavedInt(save.Path(), "_seed", -1), 1);                     // --seed still counts the start
}

TEST(SavedProgressRun, DamagedSaveIsSetAsideAndTheGameStarts) {
  TestSupport::TempDir save{"cropfire-app"};
  // 4096 identical bytes stand where the database file belongs.
  save.Write("save.db", std::string(4096, '\x5a'));
  const RunResult run = Cropfire("--headless --scene sandbox --frames 3 --save-dir " + save.Path().string());
  ASSERT_EQ(run.status, 0);
  int asides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(save.Path()))
    if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) ++asides;
  EXPECT_EQ(asides, 1);
  // The count begins again at 1 in the database that replaced the damaged one.
  EXPECT_EQ(SavedInt(save.Path(), "_seed", -1), 1);
}

TEST(SavedProgressRun, AFailedScreenshotStillSavesAndPrintsTheSummaryThenFails) {
  TestSupport::TempDir folder{"cropfire-app"};
  const auto save = folder / "save";
  // The folder "missing" is not created here, so the screenshot has nowhere to go while the save
  // folder remains usable.
  const AppRun::Result run = AppRun::Cropfire("--headless --scene sandbox --frames 3 --save-dir " + save.string() +
                                              " --screenshot " + (folder / "missing" / "shot.png").string());
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_NE(AppRun::SummaryLine(run.out).find("\"frames\":3"), std::string::npos) << run.out;
  const std::vector<std::string> errors = ErrorLines(run.out);
  // This has to stop the test on failure, because the next line indexes the first error.
  ASSERT_EQ(errors.size(), 1u) << run.out;
  EXPECT_NE(errors[0].find("shot.png"), std::string::npos) << errors[0];
  // Nothing else writes the money of a run that never changed it: the quit save did.
  auto db = Engine::SaveDatabase::Open(save);
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_TRUE(db->Preferences().HasKey("Money"));
}

} // namespace
