// Saves that are damaged, or that cannot be used for reasons that are not damage, at open: each
// case gives exactly one line and says what happens to the player's files.

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDatabase.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using Engine::Log;
using Engine::SaveDatabase;
using StorageTest::ReadBytes;
using StorageTest::WriteBytes;
namespace fs = std::filesystem;

// Makes the permission bits bind this thread even when it runs as root (which ignores them):
// drops the capabilities that override file permissions for the scope.
class PermissionsBind {
public:
  PermissionsBind() {
    syscall(SYS_capget, &_header, _saved);
    __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    reduced[0].effective &= ~mask;
    syscall(SYS_capset, &_header, reduced);
  }
  ~PermissionsBind() { syscall(SYS_capset, &_header, _saved); }
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2] = {};
};

// Every file in the folder with the size and a hash of its bytes (folders and special files as a
// marker), short enough to print when a comparison fails.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto status = fs::status(entry.path());
    if (!fs::is_regular_file(status)) {
      found[entry.path().filename().string()] = "<not a file>";
      continue;
    }
    const std::string bytes = ReadBytes(entry.path());
    found[entry.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
  }
  return found;
}

// A good save holding money 1234, closed.
void WriteGoodSave(const fs::path& folder) {
  auto db = SaveDatabase::Open(folder);
  ASSERT_TRUE(db.Ok()) << db.Error();
  ASSERT_TRUE(db->Preferences().SetInt("Money", 1234).Ok());
}

struct BadSave {
  const char* name;
  std::function<void(const fs::path& folder)> make;
  // The one line, with DIR for the folder; "" when the open must succeed without a line.
  std::string line;
  bool opens;      // a (fresh) save opens after the line
  bool filesMoved; // the folder's files were set aside, not left as they were
};

std::string Expand(std::string text, const fs::path& folder) {
  for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, folder.string());
  return text;
}

class DamagedSaveTable : public ::testing::TestWithParam<BadSave> {};

TEST_P(DamagedSaveTable, GivesOneLineAndKeepsThePlayersFiles) {
  const BadSave& bad = GetParam();
  TestSupport::TempDir folder{"cropfire-damaged"};
  bad.make(folder.Path());
  const auto before = Contents(folder.Path());

  Log::Capture log;
  auto db = SaveDatabase::Open(folder.Path());
  const std::string expected = Expand(bad.line, folder.Path());
  ASSERT_EQ(db.Ok(), bad.opens) << (db.Ok() ? std::string("opened") : db.Error());
  if (bad.opens) {
    ASSERT_EQ(log.Errors().size(), 1u);
    const fs::path aside = *db->SetAsidePath();
    EXPECT_EQ(log.Errors()[0], Expand(bad.line, folder.Path()).replace(expected.find("ASIDE"), 5, aside.string()));
    EXPECT_EQ(db->Preferences().GetInt("Money").Value(), 0) << "a fresh save";
  } else {
    EXPECT_EQ(db.Error(), expected);
    EXPECT_TRUE(log.Errors().empty());
  }

  // Nothing is ever lost: every byte that was there is still there, under its name or set aside.
  auto after = Contents(folder.Path());
  for (const auto& [name, bytes] : before) {
    if (!bad.filesMoved) {
      EXPECT_EQ(after[name], bytes) << name << " was changed";
      continue;
    }
    bool kept = false;
    for (const auto& [newName, newBytes] : after)
      kept = kept || (newName.rfind("save.db.corrupt-", 0) == 0 && newBytes == bytes &&
                      newName.substr(newName.size() - (name.size() - 7)) == name.substr(7));
    EXPECT_TRUE(kept) << name << " was not set aside intact";
  }
}

const BadSave badSaves[] = {
    {"NotSqlite", [](const fs::path& f) { WriteBytes(f / "save.db", std::string(4096, 'Z')); },
     "Save file \"DIR/save.db\" is damaged (not a SQLite file); moved it to \"ASIDE\" and started a fresh save", true,
     true},
    {"ForeignColumns",
     [](const fs::path& f) {
       StorageTest::RawFile raw(f / "save.db");
       raw.Execute("CREATE TABLE preferences (name TEXT, amount REAL)");
     },
     "Save file \"DIR/save.db\" is damaged (the table preferences does not hold save data: no such column: key); "
     "moved it to \"ASIDE\" and started a fresh save",
     true, true},
    {"OrphanWal", [](const fs::path& f) { WriteBytes(f / "save.db-wal", std::string(2000, 'w')); },
     "Save file \"DIR/save.db\" is missing but \"DIR/save.db-wal\" is there; moved it to \"ASIDE-wal\" and started a "
     "fresh save",
     true, true},
    {"FifoSaveDb", [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "save.db").c_str(), 0600), 0); },
     "Save file \"DIR/save.db\": expected a regular file, found a FIFO", false, false},
    {"DeviceSaveDb", [](const fs::path& f) { fs::create_symlink("/dev/null", f / "save.db"); },
     "Save file \"DIR/save.db\": expected a regular file, found a character device", false, false},
    {"WalIsAFolder",
     [](const fs::path& f) {
       WriteGoodSave(f);
       fs::create_directory(f / "save.db-wal");
     },
     "Save file \"DIR/save.db-wal\": expected a regular file, found a folder", false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DamagedSaveTable, ::testing::ValuesIn(badSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Failures of the disk or of permissions are not damage: the good save stays where it is and the
// open fails with the reason.
class UnusableFolder : public ::testing::Test {
protected:
  void SetUp() override { WriteGoodSave(_folder.Path()); }
  // Every file that was there is unchanged and nothing was set aside (SQLite may leave an empty
  // log and index of its own beside it).
  void ExpectGoodSaveUntouched(const std::map<std::string, std::string>& before) {
    auto after = Contents(_folder.Path());
    for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    for (const auto& [name, bytes] : after) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    auto db = SaveDatabase::Open(_folder.Path());
    ASSERT_TRUE(db.Ok()) << db.Error();
    EXPECT_EQ(db->Preferences().GetInt("Money").Value(), 1234);
  }
  TestSupport::TempDir _folder{"cropfire-unusable"};
};

TEST_F(UnusableFolder, FullDiskIsReportedAndNothingIsMoved) {
  const auto before = Contents(_folder.Path());
  Log::Capture log;
  {
    TestSupport::FullDisk disk;
    disk.SetFull(true);
    auto db = SaveDatabase::Open(_folder.Path());
    ASSERT_FALSE(db.Ok());
    EXPECT_EQ(db.Error(), "Cannot open the save folder \"" + _folder.Path().string() +
                              "\": disk full (disk I/O error); the save was left as it is");
  }
  EXPECT_TRUE(log.Errors().empty());
  ExpectGoodSaveUntouched(before); // after space is freed the money is still there
}

TEST_F(UnusableFolder, ReadOnlyFolderIsReportedAndNothingIsMoved) {
  const auto before = Contents(_folder.Path());
  fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  Log::Capture log;
  {
    PermissionsBind bind;
    auto db = SaveDatabase::Open(_folder.Path());
    ASSERT_FALSE(db.Ok());
    EXPECT_EQ(db.Error(),
              "Cannot open the save folder \"" + _folder.Path().string() +
                  "\": read-only file or folder (attempt to write a readonly database); the save was left as "
                  "it is");
  }
  fs::permissions(_folder.Path(), fs::perms::owner_all);
  EXPECT_TRUE(log.Errors().empty());
  ExpectGoodSaveUntouched(before);
}

} // namespace
