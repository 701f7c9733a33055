/*
 * Checks what opening a save folder and writing through its two stores leave on disk. The open
 * tests put a file in place, close whatever made it, call Open, then compare the resulting files
 * byte for byte and, where a line is expected, the captured log. Damaged or foreign files must end
 * up set aside with a usable fresh save in their place, while a save in a newer format must stay
 * where it is. The later tests use a second SQLite connection to tell committed data from data
 * still inside a transaction.
 */
#include "engine/storage/SaveDatabase.h"

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

namespace {

using Engine::Log;
using Engine::SaveDatabase;
using StorageTest::RawFile;
using StorageTest::ReadBytes;
using StorageTest::WriteBytes;
namespace fs = std::filesystem;

// The same seed gives the same bytes on every run, so a failure can be repeated; each byte is the
// low eight bits of one draw.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Files in the folder whose name starts with "save.db.corrupt-".
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) found.push_back(entry.path());
  // Directory iteration has no defined order, so sorting is what lets callers rely on positions.
  std::sort(found.begin(), found.end());
  return found;
}

// Call this once per database, because it saves PassedLevels and its own first check needs that
// key absent. A failed ASSERT here returns from the helper only, and the calling test carries on.
void ExpectFreshStoreWorks(SaveDatabase& db) {
  EXPECT_FALSE(db.KeyValues().Exists("PassedLevels"));
  ASSERT_TRUE(db.KeyValues().Save<std::int32_t>("PassedLevels", 2).Ok());
  EXPECT_EQ(db.KeyValues().Load<std::int32_t>("PassedLevels", 0).Value(), 2);
  EXPECT_TRUE(db.CheckIntegrity().Ok());
}

class SaveDatabaseTest : public ::testing::Test {
protected:
  fs::path File() const { return _folder.Path() / SaveDatabase::FileName; }
  TestSupport::TempDir _folder{"cropfire-savedb"};
};

TEST_F(SaveDatabaseTest, FreshFolderGetsAnEmptySoundSave) {
  Log::Capture log;
  // Neither "nested" nor "saves" exists yet, so Open has to create both levels.
  auto db = SaveDatabase::Open(_folder.Path() / "nested" / "saves");
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_EQ(db->FilePath(), _folder.Path() / "nested" / "saves" / "save.db");
  EXPECT_EQ(db->SetAsidePath(), std::nullopt);
  ExpectFreshStoreWorks(*db);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveDatabaseTest, GarbageFileIsSetAsideWithItsSidecarsAndBytesIntact) {
  // Three different seeds and sizes make the contents distinct, so a mix-up between the main file
  // and its sidecars would show.
  const std::string garbage = RandomBytes(8192, 7);
  const std::string walGarbage = RandomBytes(1000, 8);
  const std::string shmGarbage = RandomBytes(32768, 9);
  WriteBytes(File(), garbage);
  WriteBytes(File().string() + "-wal", walGarbage);
  WriteBytes(File().string() + "-shm", shmGarbage);

  Log::Capture log;
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok()) << db.Error();

  const auto aside = SetAsideFiles(_folder.Path());
  // The name prefix matches the sidecars too: the main file, its "-shm" and its "-wal" make three.
  ASSERT_EQ(aside.size(), 3u);
  // The main file's name is a prefix of the two sidecar names, so it sorts first.
  const fs::path moved = aside[0];
  EXPECT_EQ(db->SetAsidePath(), moved);
  EXPECT_EQ(ReadBytes(moved), garbage);
  EXPECT_EQ(ReadBytes(moved.string() + "-wal"), walGarbage);
  EXPECT_EQ(ReadBytes(moved.string() + "-shm"), shmGarbage);
  // save.db.corrupt-YYYYMMDD-HHMMSS
  EXPECT_EQ(moved.filename().string().size(), std::string("save.db.corrupt-20261222-211530").size());

  // Three files move, but the player's save counts as one event and gives one line.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(File().string()), std::string::npos) << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("moved it to \"" + moved.string() + "\""), std::string::npos) << log.Errors()[0];

  ExpectFreshStoreWorks(*db);
}

TEST_F(SaveDatabaseTest, SqliteFileWithDamagedPagesFailsTheIntegrityCheckAndIsSetAside) {
  {
    // The inner scope closes the database before its file is read and overwritten as plain bytes.
    auto db = SaveDatabase::Open(_folder.Path());
    ASSERT_TRUE(db.Ok()) << db.Error();
    // 400 values of 40 characters are 16000 bytes of text, enough to pass the size check below of
    // 3 * 4096 = 12288.
    for (int i = 0; i < 400; ++i)
      ASSERT_TRUE(db->KeyValues().Save("member" + std::to_string(i), std::string(40, 'a' + i % 26)).Ok());
  }
  std::string bytes = ReadBytes(File());
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Keep the 100-byte header so only SQLite's own check can tell; scramble the pages after it.
  const std::string noise = RandomBytes(bytes.size() - 4096, 11);
  // The noise is exactly as long as the part it replaces, so the file size stays the same: a
  // 20480-byte file keeps bytes 0 to 4095 and gets 16384 bytes of noise from offset 4096.
  bytes.replace(4096, noise.size(), noise);
  WriteBytes(File(), bytes);

  Log::Capture log;
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok()) << db.Error();
  // Must be an ASSERT, since the next line dereferences the optional.
  ASSERT_TRUE(db->SetAsidePath().has_value());
  EXPECT_EQ(ReadBytes(*db->SetAsidePath()), bytes);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0].find("not a SQLite file"), std::string::npos)
      << "the header is intact: " << log.Errors()[0];
  ExpectFreshStoreWorks(*db);
}

TEST_F(SaveDatabaseTest, RepeatedDamageNeverOverwritesAnEarlierSetAsideFile) {
  std::set<std::string> contents;
  // The rounds can fall within the same second, so a name made from the time alone could repeat.
  for (unsigned round = 0; round < 3; ++round) {
    const std::string garbage = RandomBytes(4096, 100 + round);
    contents.insert(garbage);
    WriteBytes(File(), garbage);
    Log::Capture log;
    auto db = SaveDatabase::Open(_folder.Path());
    ASSERT_TRUE(db.Ok()) << db.Error();
  }
  // Compares contents rather than names: the three seeds give three different strings, and an
  // overwritten file would leave this set one short.
  std::set<std::string> found;
  for (const auto& file : SetAsideFiles(_folder.Path())) found.insert(ReadBytes(file));
  EXPECT_EQ(found, contents);
}

TEST_F(SaveDatabaseTest, ForeignSqliteFileIsSetAsideUnchanged) {
  {
    RawFile raw(File());
    // A valid SQLite file whose table has a name the save uses but other columns, so neither the
    // header nor the page structure gives it away.
    raw.Execute("CREATE TABLE key_values (a, b); INSERT INTO key_values VALUES (1, 2)");
  }
  const std::string before = ReadBytes(File());
  Log::Capture log;
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok()) << db.Error();
  ASSERT_TRUE(db->SetAsidePath().has_value());
  EXPECT_EQ(ReadBytes(*db->SetAsidePath()), before);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("key_values"), std::string::npos) << log.Errors()[0];
  ExpectFreshStoreWorks(*db);
}

TEST_F(SaveDatabaseTest, EmptyFileIsAFreshSaveNotDamage) {
  // SQLite treats a zero-length file as a new, empty database.
  WriteBytes(File(), "");
  Log::Capture log;
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_EQ(db->SetAsidePath(), std::nullopt);
  EXPECT_TRUE(log.Errors().empty());
  ExpectFreshStoreWorks(*db);
}

TEST_F(SaveDatabaseTest, SaveFromANewerBuildIsLeftAloneAndRefused) {
  {
    RawFile raw(File());
    // user_version is stored in the database file itself, which is how the format number 99
    // reaches Open and its message.
    raw.Execute("PRAGMA user_version = 99; CREATE TABLE future (x)");
  }
  const std::string before = ReadBytes(File());
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_FALSE(db.Ok());
  EXPECT_NE(db.Error().find("newer version of the game (save format 99"), std::string::npos) << db.Error();
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_TRUE(SetAsideFiles(_folder.Path()).empty());
}

TEST_F(SaveDatabaseTest, FolderThatCannotBeCreatedIsAFailure) {
  // A regular file stands where a parent folder is needed, so creating "saves" under it fails even
  // for root, which permission bits would not stop.
  const auto blocker = _folder.Write("blocker", "x");
  auto db = SaveDatabase::Open(blocker / "saves");
  ASSERT_FALSE(db.Ok());
  EXPECT_NE(db.Error().find("Cannot create save folder \"" + (blocker / "saves").string() + "\""), std::string::npos)
      << db.Error();
}

TEST_F(SaveDatabaseTest, OpenDefaultUsesTheOverrideFolder) {
  auto db = SaveDatabase::OpenDefault((_folder.Path() / "override").string());
  ASSERT_TRUE(db.Ok()) << db.Error();
  EXPECT_EQ(db->FilePath(), _folder.Path() / "override" / "save.db");
}

// Writes of both stores made in one Atomically call reach the file together: a second connection
// sees none of them before the call returns, and an exception inside leaves none of them.
TEST_F(SaveDatabaseTest, AtomicWritesOfBothStoresAreSavedTogetherOrNotAtAll) {
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok());
  ASSERT_TRUE(db->Preferences().SetInt64("Money", 5).Ok());
  std::string seenInside;
  auto saved = db->Atomically([&] {
    // A failed ASSERT inside the lambda returns from the lambda without throwing, so the test
    // itself goes on.
    ASSERT_TRUE(db->KeyValues().Save<std::int32_t>("PassedLevels", 1).Ok());
    ASSERT_TRUE(db->Preferences().SetInt64("OwedReward", 100).Ok());
    // A call inside joins this one.
    ASSERT_TRUE(db->Atomically([&] { ASSERT_TRUE(db->Preferences().SetInt64("Money", 6).Ok()); }).Ok());
    // Read after the inner call has returned: if that call committed by itself, the second
    // connection would see 6 here instead of 5.
    seenInside = RawFile(File()).Text("SELECT value FROM preferences WHERE key = 'Money'").value_or("absent");
  });
  ASSERT_TRUE(saved.Ok()) << saved.Error();
  EXPECT_EQ(seenInside, "5") << "nothing reaches the file before the whole commits";
  RawFile after(File());
  EXPECT_EQ(after.Text("SELECT value FROM key_values WHERE key = 'PassedLevels'"), "1");
  EXPECT_EQ(after.Text("SELECT value FROM preferences WHERE key = 'OwedReward'"), "100");
  EXPECT_EQ(after.Text("SELECT value FROM preferences WHERE key = 'Money'"), "6");

  EXPECT_THROW((void)db->Atomically([&] {
    ASSERT_TRUE(db->Preferences().SetInt64("Money", 106).Ok());
    ASSERT_TRUE(db->Preferences().SetInt64("OwedReward", 0).Ok());
    throw std::runtime_error("stopped halfway");
  }),
               std::runtime_error);
  // Read through the stores, not the file, so values kept in memory must go back as well: Money
  // from 106 to 6 and OwedReward from 0 to 100.
  EXPECT_EQ(db->Preferences().GetInt64("Money").Value(), 6);
  EXPECT_EQ(db->Preferences().GetInt64("OwedReward").Value(), 100);
  ASSERT_TRUE(db->Preferences().SetInt64("Money", 7).Ok()) << "the store works on after a rollback";
  // Seeing 7 from another connection shows the write was committed and not held in a transaction
  // left open by the exception.
  EXPECT_EQ(RawFile(File()).Text("SELECT value FROM preferences WHERE key = 'Money'"), "7");
}

TEST_F(SaveDatabaseTest, StoresStayValidWhenTheDatabaseMoves) {
  auto opened = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(opened.Ok());
  // Taken before the move and used after it, as a caller that keeps a store reference would.
  Engine::KeyValueStore& store = opened->KeyValues();
  SaveDatabase moved = std::move(*opened);
  ASSERT_TRUE(store.Save<std::int32_t>("_seed", 3).Ok());
  EXPECT_EQ(moved.KeyValues().Load<std::int32_t>("_seed", 0).Value(), 3);
  // The address is the same, so the move hands over the existing store and does not build a new
  // one.
  EXPECT_EQ(&moved.KeyValues(), &store);
}

TEST_F(SaveDatabaseTest, EveryReturnedWriteIsInTheFileWhileTheDatabaseIsStillOpen) {
  auto db = SaveDatabase::Open(_folder.Path());
  ASSERT_TRUE(db.Ok());
  ASSERT_TRUE(db->KeyValues().Save<std::int32_t>("_seed", 41).Ok());
  ASSERT_TRUE(db->Preferences().SetInt("Money", 12).Ok());
  // A second connection sees only committed data: nothing may wait in an open transaction.
  RawFile raw(File());
  // db is still open here, so the values cannot have reached the file through closing it.
  EXPECT_EQ(raw.Text("SELECT value FROM key_values WHERE key = '_seed'"), "41");
  EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'Money'"), "12");
}

} // namespace
