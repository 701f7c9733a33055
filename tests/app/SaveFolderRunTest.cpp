// The real executable on save folders it must not play on, and on a save of the current format.

#include "AppRun.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kEnvironment = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 ";

TEST(SaveFolderRun, ASecondGameOnTheSameFolderRefusesWithOneLine) {
  TestSupport::TempDir save{"cropfire-app"};
  const std::string game =
      kEnvironment + AppRun::Binary() + " --headless --scene sandbox --save-dir " + save.Path().string();
  // The first game plays long enough for the second to start while it holds the folder; the
  // second starts once the first has opened its save.
  const std::string script = game + " --frames 200000 >/dev/null 2>&1 & first=$!; " + "for i in $(seq 200); do [ -e " +
                             (save.Path() / "save.db").string() + " ] && break; sleep 0.05; done; " + game +
                             " --frames 5 2>&1; echo \"exit $?\"; kill $first; wait $first 2>/dev/null";
  const AppRun::Result run = AppRun::Command(script);
  EXPECT_EQ(run.out, "cropfire: Save folder \"" + save.Path().string() +
                         "\" is in use by another running game; close it first\nexit 2\n");

  // Once the first game has gone, the folder is free again.
  const AppRun::Result after =
      AppRun::Cropfire("--headless --scene sandbox --frames 5 --save-dir " + save.Path().string());
  EXPECT_EQ(after.exitCode, 0) << after.out;
}

TEST(SaveFolderRun, AFifoForTheSaveIsRefusedAtOnceWithOneLine) {
  TestSupport::TempDir save{"cropfire-app"};
  ASSERT_EQ(mkfifo((save.Path() / "save.db").c_str(), 0600), 0);
  // `timeout` turns the old hang into a failure instead of a stuck suite.
  const AppRun::Result run =
      AppRun::Command(kEnvironment + "timeout 20 " + AppRun::Binary() +
                      " --headless --scene sandbox --frames 5 --save-dir " + save.Path().string() + " 2>&1");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "cropfire: Save file \"" + (save.Path() / "save.db").string() +
                         "\": expected a regular file, found a FIFO\n");
  EXPECT_TRUE(fs::is_fifo(save.Path() / "save.db"));
}

TEST(SaveFolderRun, ASaveWrittenByTheCurrentFormatLoadsWithItsMoney) {
  // Written by the build before integer money and the quarantine table: two runs of the HUD scene
  // with a click on the add-money button (money 200, two starts counted).
  TestSupport::TempDir save{"cropfire-app"};
  fs::copy_file(fs::path(CROPFIRE_SOURCE_DIR) / "tests/data/saves/current-format-save.db", save.Path() / "save.db");
  const AppRun::Result run =
      AppRun::Cropfire("--headless --scene sandbox --frames 5 --save-dir " + save.Path().string(), false);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(AppRun::Number(AppRun::SummaryLine(run.out), "money"), 200);
  auto db = Engine::SaveDatabase::Open(save.Path());
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_EQ(db->SetAsidePath(), std::nullopt);
  EXPECT_EQ(db->Preferences().GetInt("Money").Value(), 200);
  EXPECT_EQ(db->KeyValues().Load<std::int32_t>("_seed").Value(), 3);
}

} // namespace
