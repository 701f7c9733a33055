// The app's last line of defence: a throw that still leaves the frame loop ends the run with the
// quit save and one line, never std::terminate and never the money the run had not yet saved.

#include "App.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/PersistenceTestSupport.h"
#include "support/FullDisk.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Quarn::Databases::GameProgressionDatabase;

class LastResort : public PersistenceTest::GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    Reopen(); // through the full-disk layer
    db = &scene.CreateObject("Database").AddComponent<GameProgressionDatabase>();
  }
  TestSupport::FullDisk disk;
  GameProgressionDatabase* db = nullptr;
};

TEST_F(LastResort, AnEscapedThrowSavesWhatTheRunCouldNotAndPrintsOneLine) {
  db->AddMoney(40);
  disk.SetFull(true);
  db->AddMoney(25); // kept in memory only
  disk.SetFull(false);
  ASSERT_EQ(Pref("Money"), "int|40");

  Engine::Log::Capture log;
  testing::internal::CaptureStderr();
  const int exitCode = Cropfire::FinishRun([]() -> int { throw std::runtime_error("boom"); });
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(err, "cropfire: the run stopped on an unexpected error: boom\n");
  EXPECT_EQ(Pref("Money"), "int|65") << "the quit save ran";
}

TEST_F(LastResort, ARunThatEndsNormallyKeepsItsExitCode) {
  EXPECT_EQ(Cropfire::FinishRun([] { return 0; }), 0);
  EXPECT_EQ(Cropfire::FinishRun([]() -> int { throw 42; }), 2) << "not only std::exception";
}

} // namespace
