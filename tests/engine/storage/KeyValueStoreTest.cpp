/*
 * Exercises the typed key-value store at three levels: through its own calls, across a reopen of
 * the save, and by reading or altering the rows with a raw SQLite connection. The Value variant
 * stands for the five types that can be saved, and the fixture's Save and Load turn its current
 * alternative into the matching typed call, so one loop can cover mixed types. Tests that use the
 * raw connection close the save first, and the one that alters rows reopens it before loading.
 */
#include "engine/storage/KeyValueStore.h"

#include "StorageTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

namespace {

using Engine::KeyValueStore;
using Engine::SavedType;
using StorageTest::RawFile;
using Value = std::variant<std::int32_t, float, bool, std::string, std::vector<std::string>>;

class KeyValueStoreTest : public StorageTest::SaveFixture {
protected:
  // Looked up on each call, so a test never keeps a store reference from before Reopen() or
  // Close().
  KeyValueStore& Store() { return Db().KeyValues(); }

  // std::visit passes the held alternative with its real type, so the store's Save is chosen by
  // that type and not by the variant.
  Engine::Result<void> Save(const std::string& key, const Value& value) {
    return std::visit([&](const auto& typed) { return Store().Save(key, typed); }, value);
  }
  // Loads with the type of `like`; the failure text on error.
  std::variant<Value, std::string> Load(const std::string& key, const Value& like) {
    // The two outer alternatives tell success from failure. A loaded text lies inside Value, while
    // an error is the bare std::string, so the two cannot be mixed up even though both are texts.
    return std::visit(
        [&](const auto& typed) -> std::variant<Value, std::string> {
          using T = std::decay_t<decltype(typed)>;
          // Called without a fallback, so an absent key comes back as failure text instead of a
          // default that could pass for a saved value.
          auto loaded = Store().Load<T>(key);
          if (!loaded) return loaded.Error();
          // The explicit Value wrapper matters for texts: a bare std::string returned here would
          // land in the error alternative.
          return Value(std::move(*loaded));
        },
        like);
  }
};

// Gives failure messages a readable form of a value. A bool takes the last branch and prints as 1
// or 0, and a list prints only its length.
std::string Describe(const Value& value) {
  return std::visit(
      [](const auto& typed) -> std::string {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, std::string>)
          return "\"" + typed + "\"";
        else if constexpr (std::is_same_v<T, std::vector<std::string>>)
          return "list of " + std::to_string(typed.size());
        else
          return std::to_string(typed);
      },
      value);
}

// The values sit at the edges of each type: both ends of the int range, the smallest denormal, the
// infinities, empty texts, and an empty list beside a list of one empty text. Texts with an
// embedded NUL are built with an explicit length (10 and 3), because the plain constructor would
// stop at the NUL and the case would test nothing. The list is static, so the returned reference
// stays valid.
const std::vector<Value>& RoundTripCases() {
  static const std::vector<Value> cases{
      std::int32_t{0},
      std::int32_t{-1},
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max(),
      0.0f,
      3.0f,
      0.1f,
      -1234.5678f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      true,
      false,
      std::string(),
      std::string("Sniper"),
      std::string("it's \"quoted\"; DROP TABLE key_values; --"),
      std::string("line\nbreak\ttab"),
      std::string("\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac"),
      std::string("nul\0inside", 10),
      std::vector<std::string>{},
      std::vector<std::string>{""},
      std::vector<std::string>{"Gunner", "Sniper", "Gunner"},
      std::vector<std::string>{"a,b", "[\"not json\"]", "quote\"", std::string("n\0l", 3), "\xc3\xbc"},
  };
  return cases;
}

// All cases are saved before the reopen and loaded after it, so the values must come from the file
// and not from memory.
TEST_F(KeyValueStoreTest, EveryTypeRoundTripsThroughTheFileAcrossReopen) {
  const auto& cases = RoundTripCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto saved = Save("case" + std::to_string(i), cases[i]);
    ASSERT_TRUE(saved.Ok()) << saved.Error();
  }
  Reopen();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": " + Describe(cases[i]));
    const std::string key = "case" + std::to_string(i);
    auto loaded = Load(key, cases[i]);
    ASSERT_TRUE(std::holds_alternative<Value>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<Value>(loaded), cases[i]);
    // The cast works only while SavedType numbers its types in the order of Value's alternatives:
    // int, float, bool, text, text list. A list has index 4 and must therefore match the fifth
    // SavedType. A type inserted in one place has to go into the other at the same position.
    EXPECT_EQ(Store().TypeOf(key), static_cast<SavedType>(cases[i].index()));
  }
}

TEST_F(KeyValueStoreTest, AbsentKeyGivesTheFallbackOrAClearFailure) {
  EXPECT_EQ(Store().Load<std::int32_t>("PassedLevels", 0).Value(), 0);
  EXPECT_EQ(Store().Load<std::int32_t>("LastSceneNumber", 1).Value(), 1);
  EXPECT_EQ(Store().Load<float>("UnlockableItemProgress", 0.5f).Value(), 0.5f);
  EXPECT_TRUE(Store().Load<bool>("IsLastLevelWinLevels", true).Value());
  EXPECT_EQ(Store().Load("UnlockableItem", "").Value(), "");
  EXPECT_EQ(Store().Load("Name", "fallback").Value(), "fallback");
  EXPECT_EQ(Store().Load<std::vector<std::string>>("UnlockedMembers", {"x"}).Value(), std::vector<std::string>{"x"});

  // Without a fallback, absence is a failure that names the key; it does not turn into an empty
  // list.
  auto missing = Store().Load<std::vector<std::string>>("UnlockedMembers");
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error(), "No value saved under key \"UnlockedMembers\"");
  EXPECT_FALSE(Store().Exists("UnlockedMembers"));
  EXPECT_EQ(Store().TypeOf("UnlockedMembers"), std::nullopt);
}

TEST_F(KeyValueStoreTest, SavedValueWinsOverTheFallback) {
  ASSERT_TRUE(Store().Save<std::int32_t>("LastSceneNumber", 7).Ok());
  EXPECT_EQ(Store().Load<std::int32_t>("LastSceneNumber", 1).Value(), 7);
  // Zero is a real saved value. A store that took 0 for "nothing saved" would give the fallback 1
  // on the next line.
  ASSERT_TRUE(Store().Save<std::int32_t>("LastSceneNumber", 0).Ok());
  EXPECT_EQ(Store().Load<std::int32_t>("LastSceneNumber", 1).Value(), 0);
}

TEST_F(KeyValueStoreTest, ExistsAndDeleteFollowTheKeyAcrossReopen) {
  ASSERT_TRUE(Store().Save("UnlockableItem", "Sniper").Ok());
  ASSERT_TRUE(Store().Save<std::int32_t>("PassedLevels", 3).Ok());
  EXPECT_TRUE(Store().Exists("UnlockableItem"));

  ASSERT_TRUE(Store().Delete("UnlockableItem").Ok());
  EXPECT_FALSE(Store().Exists("UnlockableItem"));
  EXPECT_EQ(Store().Load("UnlockableItem", "none").Value(), "none");
  EXPECT_TRUE(Store().Delete("UnlockableItem").Ok()) << "deleting an absent key is not an error";

  Reopen();
  EXPECT_FALSE(Store().Exists("UnlockableItem"));
  EXPECT_TRUE(Store().Exists("PassedLevels"));
  EXPECT_EQ(Store().Load<std::int32_t>("PassedLevels", 0).Value(), 3);
}

// Every ordered pair of different types is tried, 5 × 4 = 20 in all. The same key is reused, so
// each outer step also needs Save to replace the type left by the one before.
TEST_F(KeyValueStoreTest, ReadingAsAnotherTypeFailsAndNamesBothTypes) {
  const std::vector<Value> samples{std::int32_t{5}, 1.5f, true, std::string("5"), std::vector<std::string>{"5"}};
  for (const Value& saved : samples) {
    ASSERT_TRUE(Save("key", saved).Ok());
    for (const Value& read : samples) {
      if (read.index() == saved.index()) continue;
      const auto savedName = std::string(Engine::SavedTypeName(static_cast<SavedType>(saved.index())));
      const auto readName = std::string(Engine::SavedTypeName(static_cast<SavedType>(read.index())));
      SCOPED_TRACE("saved as " + savedName + ", read as " + readName);
      auto loaded = Load("key", read);
      ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
      EXPECT_EQ(std::get<std::string>(loaded), "Key \"key\" is saved as " + savedName + ", read as " + readName);
    }
  }
  // The fallback does not hide the mismatch.
  auto withFallback = Store().Load<std::int32_t>("key", 0);
  // The loop leaves its last sample, the text list, under the key, which is why the message below
  // names that type.
  ASSERT_FALSE(withFallback.Ok());
  EXPECT_EQ(withFallback.Error(), "Key \"key\" is saved as text list, read as int");
}

TEST_F(KeyValueStoreTest, SavingUnderAKeyReplacesItsType) {
  ASSERT_TRUE(Store().Save("Money", "lots").Ok());
  ASSERT_TRUE(Store().Save<std::int32_t>("Money", 12).Ok());
  EXPECT_EQ(Store().Load<std::int32_t>("Money").Value(), 12);
  EXPECT_EQ(Store().TypeOf("Money"), SavedType::Int);
}

// Each key gets its own index as value, so two keys that were mixed up show as a wrong number. The
// last two differ only after a NUL: if keys were cut there, index 9 would overwrite 8 and the
// ninth key would read 9.
TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
  const std::vector<std::string> keys{
      "'; DROP TABLE key_values; --",
      "\"); DELETE FROM key_values; --",
      "key' OR '1'='1",
      "%",
      "_",
      "",
      " spaced key ",
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
      std::string("nul\0key", 7),
      std::string("nul"),
  };
  for (std::size_t i = 0; i < keys.size(); ++i)
    ASSERT_TRUE(Store().Save<std::int32_t>(keys[i], static_cast<std::int32_t>(i)).Ok());
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(Store().Exists(keys[i]));
    EXPECT_EQ(Store().Load<std::int32_t>(keys[i]).Value(), static_cast<std::int32_t>(i));
  }
  // Nothing was saved under this plain key; it is only the start of one of the quoted keys above.
  EXPECT_FALSE(Store().Exists("key"));
  ASSERT_TRUE(Store().Delete("%").Ok());
  EXPECT_TRUE(Store().Exists("_")) << "a pattern character must not delete other keys";
  Close();
  RawFile raw(File());
  // Ten keys were saved and "%" was deleted, so nine rows must remain. A delete that matched by
  // pattern would have left fewer.
  EXPECT_EQ(raw.Text("SELECT count(*) FROM key_values"), std::to_string(keys.size() - 1));
}

TEST_F(KeyValueStoreTest, ValuesTheFileCannotGiveBackAreRefused) {
  auto nan = Store().Save("f", std::numeric_limits<float>::quiet_NaN());
  ASSERT_FALSE(nan.Ok());
  EXPECT_EQ(nan.Error(), "Key \"f\": cannot save a float that is not a number");

  // One bad entry refuses the whole list: the valid "ok" beside it is not saved either, as the
  // Exists check below shows.
  auto badText = Store().Save<std::vector<std::string>>("list", {"ok", "\xff\xfe"});
  ASSERT_FALSE(badText.Ok());
  EXPECT_NE(badText.Error().find("not valid UTF-8"), std::string::npos) << badText.Error();
  EXPECT_FALSE(Store().Exists("f"));
  EXPECT_FALSE(Store().Exists("list"));
}

// Pins the stored form of each type, which existing saves depend on. A change to a type name or to
// the way a value is written fails here even if the store could still read back its own new form.
TEST_F(KeyValueStoreTest, FileHoldsReadableTypedRows) {
  ASSERT_TRUE(Store().Save<std::int32_t>("PassedLevels", 4).Ok());
  ASSERT_TRUE(Store().Save("PowerIncreasePercent", 0.25f).Ok());
  ASSERT_TRUE(Store().Save("IsLastLevelWinLevels", false).Ok());
  ASSERT_TRUE(Store().Save("UnlockableItem", "Sniper").Ok());
  ASSERT_TRUE(Store().Save<std::vector<std::string>>("UnlockedMembers", {"Gunner", "Sniper"}).Ok());
  Close();

  RawFile raw(File());
  auto row = [&](const std::string& key) {
    // The key is pasted straight into the SQL, which works because none of the keys used here
    // contains a quote. typeof reports how SQLite stored the value, so a number kept as text would
    // be noticed.
    return raw.Text("SELECT type || '|' || typeof(value) || '|' || value FROM key_values WHERE key = '" + key + "'");
  };
  EXPECT_EQ(row("PassedLevels"), "int|integer|4");
  // 0.25 has an exact binary form, so the printed text has no rounding digits.
  EXPECT_EQ(row("PowerIncreasePercent"), "float|real|0.25");
  EXPECT_EQ(row("IsLastLevelWinLevels"), "bool|integer|0");
  EXPECT_EQ(row("UnlockableItem"), "text|text|Sniper");
  EXPECT_EQ(row("UnlockedMembers"), "text list|text|[\"Gunner\",\"Sniper\"]");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(KeyValueStoreTest, DamagedEntriesFailInsteadOfReadingGarbage) {
  ASSERT_TRUE(Store().Save<std::int32_t>("asText", 1).Ok());
  ASSERT_TRUE(Store().Save<std::int32_t>("tooBig", 1).Ok());
  ASSERT_TRUE(Store().Save("badBool", true).Ok());
  ASSERT_TRUE(Store().Save<std::vector<std::string>>("badList", {}).Ok());
  ASSERT_TRUE(Store().Save<std::int32_t>("badType", 1).Ok());
  Close();
  {
    RawFile raw(File());
    raw.Execute("UPDATE key_values SET value = 'abc' WHERE key = 'asText'");
    // The number is 2^40, which fits SQLite's 64-bit integers but not a 32-bit int, so the load
    // must check the range instead of cutting bits off.
    raw.Execute("UPDATE key_values SET value = 1099511627776 WHERE key = 'tooBig'");
    raw.Execute("UPDATE key_values SET value = 2 WHERE key = 'badBool'");
    // This is valid JSON, but its elements are numbers, so parsing alone is not enough to accept
    // it.
    raw.Execute("UPDATE key_values SET value = '[1, 2]' WHERE key = 'badList'");
    raw.Execute("UPDATE key_values SET type = 'banana' WHERE key = 'badType'");
  }
  Reopen();
  struct Case {
    // Holds the error text of a failed load as its value; a load that wrongly succeeded makes this
    // a failure.
    Engine::Result<std::string> error;
    std::string expected;
  };
  // Turns a result round: a failed load becomes a success carrying its error text, and a
  // successful load becomes a failure. That gives loads of different types one common type, so
  // they fit in a single table.
  auto errorOf = [](auto result) -> Engine::Result<std::string> {
    if (result.Ok()) return Engine::Failure{"loaded a value"};
    return result.Error();
  };
  const std::vector<Case> cases{
      {errorOf(Store().Load<std::int32_t>("asText", 0)),
       "Key \"asText\" has a damaged saved value: expected an integer, found text"},
      {errorOf(Store().Load<std::int32_t>("tooBig", 0)),
       "Key \"tooBig\" has a damaged saved value: 1099511627776 is out of the 32-bit range"},
      {errorOf(Store().Load<bool>("badBool", false)),
       "Key \"badBool\" has a damaged saved value: expected 0 or 1, found integer"},
      {errorOf(Store().Load<std::vector<std::string>>("badList", {})),
       "Key \"badList\" has a damaged saved value: expected a JSON list of texts, found text"},
      {errorOf(Store().Load<std::int32_t>("badType", 0)),
       "Key \"badType\" has a damaged saved value: unknown type \"banana\""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.error.Ok()) << "expected a failure: " << c.expected;
    EXPECT_EQ(c.error.Value(), c.expected);
  }
}

} // namespace
