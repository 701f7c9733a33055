#pragma once
// Shared by the storage tests: a save database in a fresh temporary folder, and raw SQLite access
// to the file so tests can read back (or damage) exactly what was written.

#include "engine/storage/SaveDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace StorageTest {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A second, independent connection to a save file (as the sqlite3 shell would see it).
class RawFile {
public:
  explicit RawFile(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  }
  ~RawFile() { sqlite3_close_v2(_db); }
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  void Execute(const std::string& sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "") << sql;
    sqlite3_free(message);
  }

  // First column of the first row as text; empty optional when there is no row.
  std::optional<std::string> Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    std::optional<std::string> result;
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
  }

private:
  sqlite3* _db = nullptr;
};

// A save database in its own temporary folder, reopenable to test persistence.
class SaveFixture : public ::testing::Test {
protected:
  void SetUp() override { Reopen(); }

  Engine::SaveDatabase& Db() { return *_db; }
  std::filesystem::path File() const { return _folder.Path() / Engine::SaveDatabase::FileName; }
  const TestSupport::TempDir& Folder() const { return _folder; }

  void Close() { _db.reset(); }
  void Reopen() {
    _db.reset();
    auto opened = Engine::SaveDatabase::Open(_folder.Path());
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    _db.emplace(std::move(*opened));
  }

private:
  TestSupport::TempDir _folder{"cropfire-storage"};
  std::optional<Engine::SaveDatabase> _db;
};

} // namespace StorageTest
