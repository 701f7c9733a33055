// A child process writes values in a loop and reports each write that returned; the parent kills
// it with SIGKILL at random moments. Every reported write must be in the file afterwards.

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveDatabase.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Engine::SaveDatabase;

// Runs in the child: counts on from the saved counter, writing a text key and the counter per step.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int reportFd) {
  auto db = SaveDatabase::Open(folder);
  if (!db) _exit(2);
  auto& store = db->KeyValues();
  auto start = store.Load<std::int32_t>("counter", 0);
  if (!start) _exit(3);
  for (std::int32_t n = *start + 1;; ++n) {
    if (!store.Save("step" + std::to_string(n), "done " + std::to_string(n)).Ok()) _exit(4);
    if (!store.Save<std::int32_t>("counter", n).Ok()) _exit(5);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(6);
  }
}

TEST(SaveDurability, WritesThatReturnedSurviveSigkill) {
  TestSupport::TempDir folder{"cropfire-durability"};
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> waitMicroseconds(0, 40000);
  std::int32_t lastReported = 0;

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteUntilKilled(folder.Path(), pipeFds[1]);
    }
    close(pipeFds[1]);
    // Wait for the first report so each round kills a child that is really writing.
    std::int32_t n = 0;
    ASSERT_EQ(read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    lastReported = n;
    usleep(static_cast<useconds_t>(waitMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with code " << WEXITSTATUS(status);
    while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReported = n;
    close(pipeFds[0]);

    auto db = SaveDatabase::Open(folder.Path());
    ASSERT_TRUE(db.Ok()) << db.Error();
    ASSERT_EQ(db->SetAsidePath(), std::nullopt) << "a killed writer must never leave a damaged file";
    ASSERT_TRUE(db->CheckIntegrity().Ok());
    auto counter = db->KeyValues().Load<std::int32_t>("counter", 0);
    ASSERT_TRUE(counter.Ok()) << counter.Error();
    EXPECT_GE(*counter, lastReported);
    EXPECT_LE(*counter, lastReported + 1) << "at most the write in flight may be beyond the last report";
    for (std::int32_t step = 1; step <= lastReported; ++step)
      ASSERT_EQ(db->KeyValues().Load<std::string>("step" + std::to_string(step)).Value(),
                "done " + std::to_string(step));
  }
  EXPECT_GT(lastReported, 12);
}

} // namespace
