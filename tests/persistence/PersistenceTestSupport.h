#pragma once
// Shared by the persistence tests: a runtime on the shipped data and a save database in a fresh
// temporary folder, installed as the game's save stores and reopenable.

#include "persistence/SaveStores.h"

#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace PersistenceTest {

class SaveFixture : public ::testing::Test {
protected:
  void SetUp() override { Reopen(); }
  void TearDown() override { Close(); }

  void Close() {
    Quarn::Databases::SaveStores::Install(nullptr);
    _db.reset();
  }
  void Reopen() {
    Close();
    auto opened = Engine::SaveDatabase::Open(_folder.Path());
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    _db.emplace(std::move(*opened));
    Quarn::Databases::SaveStores::Install(&*_db);
  }
  Engine::SaveDatabase& Db() { return *_db; }
  std::filesystem::path File() const { return _folder.Path() / Engine::SaveDatabase::FileName; }

  // "type|value" of a key as the file holds it (read with a separate connection), or "absent".
  std::string Raw(const std::string& table, const std::string& key) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT type, value FROM " + table + " WHERE key = ?1";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string result = "absent";
    if (sqlite3_step(statement) == SQLITE_ROW) {
      auto text = [&](int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(t ? t : "");
      };
      result = text(0) + "|" + text(1);
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return result;
  }
  std::string Kv(const std::string& key) const { return Raw("key_values", key); }
  std::string Pref(const std::string& key) const { return Raw("preferences", key); }

  TestSupport::TempDir _folder{"cropfire-persistence"};
  std::optional<Engine::SaveDatabase> _db;
};

// A save fixture with a running engine (components, lazy services).
class GameFixture : public SaveFixture {
protected:
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
};

} // namespace PersistenceTest
