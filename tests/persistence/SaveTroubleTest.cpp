// What the game does when its saved values are unreadable, when the disk refuses writes, and at
// the ends of the integer ranges it keeps.

#include "PersistenceTestSupport.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/RandomSeeding.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Quarn::Databases;
namespace CommonGameplayFacade = Quarn::Core::CommonGameplayFacade;

namespace {

// Damages, overflows or blocks the writes of a real save file, then checks both what the game
// holds in memory and what the file ends up with. The fixture opens the save stores, the tests act
// through the progression database and the seed counter, and the results are read back over
// separate SQLite connections, so a cached value cannot hide a missing write. Damage goes into the
// file before the game reads the key, and the log capture starts before the game acts, because the
// number of logged lines is part of what is checked. The table of damaged entries feeds one
// parameterised test; the integer limits and the full disk have tests of their own.
class SaveTrouble : public PersistenceTest::GameFixture {
protected:
  // Writes into the file behind the game's back, as an older build or a hand edit would.
  void Edit(const std::string& sql) {
    // A connection of its own bypasses the values the game may hold in memory. Outside a
    // transaction SQLite commits each statement by itself, so the row is in the file once this
    // returns.
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new empty database.
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    // The message stays null when the statement succeeds, hence the fallback to an empty text.
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The caller owns the message text; freeing null does nothing.
    sqlite3_free(message);
    sqlite3_close_v2(raw);
  }
  // "store|key|type|value|problem" of every quarantined row, oldest first, one per line.
  std::string Quarantined() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(File().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // quote() shows the storage class as well as the value: text comes back as 'lots' with its
    // quotes, a number as 12.5 and a null as the word NULL. Joined without it, a null value would
    // turn the whole row into null.
    sqlite3_prepare_v2(raw,
                       "SELECT store || '|' || key || '|' || type || '|' || quote(value) || '|' || problem FROM "
                       "saved_value_quarantine ORDER BY id",
                       -1, &statement, nullptr);
    std::string rows;
    // If the table does not exist, the prepare fails and leaves the statement null; the result is
    // then an empty string, and finalizing null does nothing.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
      rows += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) + std::string("\n");
    sqlite3_finalize(statement);
    sqlite3_close_v2(raw);
    return rows;
  }
  // Hides the base fixture's Db(), which returns the save database itself; tests from here on get
  // the game's progression database.
  GameProgressionDatabase& Db() { return *CommonGameplayFacade::_db(); }
};

// One damaged entry and what must come of it. The name becomes part of the test's name.
struct UnreadableValue {
  const char* name;
  const char* edit;                       // SQL that damages the entry
  // Run twice by the test, so it must be repeatable; it gets the fixture although the present
  // entries ignore it.
  std::function<void(SaveTrouble&)> play; // what the game does with it
  const char* line;                       // the one line, after `Save file "PATH": `
  const char* quarantined;                // the row kept in the quarantine table
  const char* afterwards;                 // the entry as the file holds it after the game went on
  const char* table;
  const char* key;
};

// The value read is dropped: reading is what meets the damage, and the quit handler then runs as
// it would at the end of a session.
void ReadMoneyAndQuit(SaveTrouble&) {
  CommonGameplayFacade::_db()->Money.Value();
  GameProgressionDatabase::ApplicationQuit();
}

// Three kinds of damage: a type tag other than the one read ('float' for an int), a right tag over
// a value of another storage class (null or text), and an integer too wide for its reader (2^40
// for the 32-bit seed).
const UnreadableValue unreadable[] = {
    {"MoneyAsFloat", "INSERT INTO preferences VALUES ('Money', 'float', 12.5)", ReadMoneyAndQuit,
     "Preference \"Money\" is saved as float, read as int; kept a copy in table saved_value_quarantine and reset it "
     "to 0",
     "preferences|Money|float|12.5|Preference \"Money\" is saved as float, read as int", "int|0", "preferences",
     "Money"},
    {"MoneyAsNull", "INSERT INTO preferences VALUES ('Money', 'int', NULL)", ReadMoneyAndQuit,
     "Preference \"Money\" has a damaged saved value: expected an integer, found null; kept a copy in table "
     "saved_value_quarantine and reset it to 0",
     "preferences|Money|int|NULL|Preference \"Money\" has a damaged saved value: expected an integer, found null",
     "int|0", "preferences", "Money"},
    {"MoneyAsText", "INSERT INTO preferences VALUES ('Money', 'int', 'lots')", ReadMoneyAndQuit,
     "Preference \"Money\" has a damaged saved value: expected an integer, found text; kept a copy in table "
     "saved_value_quarantine and reset it to 0",
     "preferences|Money|int|'lots'|Preference \"Money\" has a damaged saved value: expected an integer, found text",
     "int|0", "preferences", "Money"},
    {"SeedAsText", "INSERT INTO key_values VALUES ('_seed', 'text', 'x')",
     [](SaveTrouble&) { RandomSeeding::Run(0.016f); },
     "Key \"_seed\" is saved as text, read as int; kept a copy in table saved_value_quarantine and reset it to 0",
     "key_values|_seed|text|'x'|Key \"_seed\" is saved as text, read as int", "int|1", "key_values", "_seed"},
    {"SeedOutOfRange", "INSERT INTO key_values VALUES ('_seed', 'int', 1099511627776)",
     [](SaveTrouble&) { RandomSeeding::Run(0.016f); },
     "Key \"_seed\" has a damaged saved value: 1099511627776 is out of the 32-bit range; kept a copy in table "
     "saved_value_quarantine and reset it to 0",
     "key_values|_seed|int|1099511627776|Key \"_seed\" has a damaged saved value: 1099511627776 is out of the 32-bit "
     "range",
     "int|1", "key_values", "_seed"},
    {"PassedLevelsAsFloatAtAWin", "INSERT INTO key_values VALUES ('PassedLevels', 'float', 3.0)",
     [](SaveTrouble&) { CommonGameplayFacade::_db()->OnGameWin(); },
     "Key \"PassedLevels\" is saved as float, read as int; kept a copy in table saved_value_quarantine and reset it "
     "to 0",
     "key_values|PassedLevels|float|3.0|Key \"PassedLevels\" is saved as float, read as int", "int|1", "key_values",
     "PassedLevels"},
};

// SaveTrouble already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnreadableValueTable : public SaveTrouble, public ::testing::WithParamInterface<UnreadableValue> {};

TEST_P(UnreadableValueTable, IsKeptAsideReportedOnceResetAndTheGameGoesOn) {
  const UnreadableValue& value = GetParam();
  Edit(value.edit);
  Engine::Log::Capture log;
  ASSERT_NO_THROW(value.play(*this));
  ASSERT_NO_THROW(value.play(*this)); // the second time the value reads cleanly
  // Fatal on a mismatch because the next line indexes the list. One error over two plays shows
  // that the reset reached the store and the damage was not met again.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "Save file \"" + File().string() + "\": " + value.line);
  EXPECT_EQ(Quarantined(), std::string(value.quarantined) + "\n");
  // These two keys are counters: reset to 0, then raised by one in each play, 0 to 1 to 2. The
  // money entries only read, so their row is compared with the table's text.
  if (std::string(value.key) == "_seed" || std::string(value.key) == "PassedLevels") {
    EXPECT_EQ(Raw(value.table, value.key), "int|2"); // repaired, then advanced by both plays
  } else {
    EXPECT_EQ(Raw(value.table, value.key), value.afterwards);
  }
}

// GoogleTest accepts letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Table, UnreadableValueTable, ::testing::ValuesIn(unreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTrouble, SeedCounterWrapsAtTheLimitAndKeepsCounting) {
  Edit("INSERT INTO key_values VALUES ('_seed', 'int', 2147483647)");
  Engine::Log::Capture log;
  RandomSeeding::Run(0.016f);
  EXPECT_EQ(Kv("_seed"), "int|-2147483648");
  RandomSeeding::Run(0.016f);
  EXPECT_EQ(Kv("_seed"), "int|-2147483647");
  EXPECT_TRUE(log.Errors().empty());
  // 0.016 s is 16 ms, and 16 times -2^31 is -2^35, the number written out here. Its low 32 bits
  // are zero, so the expected seed is 0. The step through int64 matters: converting a negative
  // floating-point number straight to an unsigned type is undefined.
  EXPECT_EQ(RandomSeeding::SeedFor(0.016f, std::numeric_limits<std::int32_t>::min()),
            static_cast<std::uint32_t>(static_cast<std::int64_t>(-34359738368.0)));
}

TEST_F(SaveTrouble, MoneyStaysExactPastAFloatAndSaturatesAtTheInt64Limits) {
  GameProgressionDatabase& db = Db();
  // 2^24 + 1 is the first whole number a float cannot hold, so any detour through float would lose
  // the last unit of the sum 16777317.
  db.Money.SetValue(16'777'217);
  db.AddMoney(100);
  EXPECT_EQ(Pref("Money"), "int|16777317");
  db.Money.SetValue(std::int64_t{3'000'000'000});
  EXPECT_EQ(Pref("Money"), "int|3000000000"); // past 2^31, still positive
  Reopen();
  // A new object has to take the amount from the reopened file, whereas db might still answer from
  // memory.
  GameProgressionDatabase fresh;
  EXPECT_EQ(fresh.Money.Value(), 3'000'000'000);

  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  // Adding 100 would pass the limit by 95; the sum stops at the maximum instead of wrapping to a
  // negative amount. The lower limit is tested the same way below.
  db.Money.SetValue(max - 5);
  db.AddMoney(100);
  EXPECT_EQ(db.Money.Value(), max);
  EXPECT_EQ(Pref("Money"), "int|" + std::to_string(max));
  db.Money.SetValue(std::numeric_limits<std::int64_t>::min() + 5);
  db.AddMoney(-100);
  EXPECT_EQ(db.Money.Value(), std::numeric_limits<std::int64_t>::min());
}

// A disk that fills up during play: writes fail, the game goes on with its values in memory, one
// line is logged, and the next write after space is freed saves them.
class FullDiskDuringPlay : public SaveTrouble {
protected:
  void SetUp() override {
    SaveTrouble::SetUp();
    Reopen(); // through the full-disk layer
  }
  // Destroyed before the base fixture's members, so the database must be closed by then; TearDown
  // has already done that.
  TestSupport::FullDisk disk;
};

TEST_F(FullDiskDuringPlay, WritesFailOnceInTheLogKeepTheValuesAndRetry) {
  // Money goes from 40 to 60 and the passed levels from 2 to 3 while the disk refuses, so memory
  // and file must differ until space is free.
  GameProgressionDatabase& db = Db();
  db.AddMoney(40);
  db.PassedLevels.SetValue(2);
  ASSERT_EQ(Pref("Money"), "int|40");

  Engine::Log::Capture log;
  disk.SetFull(true);
  ASSERT_NO_THROW({
    db.AddMoney(10);
    db.AddMoney(10);
    db.OnGameWin();
    GameProgressionDatabase::ApplicationQuit();
  });
  // Shows that writes were really attempted and refused; otherwise the single error line would
  // prove little.
  EXPECT_GT(disk.RefusedWrites(), 0);
  ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
  EXPECT_EQ(log.Errors()[0],
            "Save file \"" + File().string() +
                "\": could not save \"Money\": database or disk is full; the game goes on, keeping its "
                "values in memory until saving works again");
  EXPECT_EQ(db.Money.Value(), 60);
  EXPECT_EQ(db.PassedLevels.Value(), 3) << "the unsaved value is what the game reads";
  EXPECT_EQ(Pref("Money"), "int|40");

  disk.SetFull(false);
  db.AddMoney(1);
  // Sets the value memory already holds, while the file missed the win; the row must still end at
  // 3.
  db.PassedLevels.SetValue(db.PassedLevels.Value());
  EXPECT_EQ(Pref("Money"), "int|61");
  EXPECT_EQ(Kv("PassedLevels"), "int|3");
  EXPECT_EQ(log.Infos(), std::vector<std::string>{"Saving works again"});
  // The capture spans both phases, so the recovery added no error of its own.
  EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
