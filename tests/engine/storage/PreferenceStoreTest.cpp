/*
 * Checks the preference store, which keeps ints and floats under text keys: defaults for absent
 * keys, values across a reopen, refusal to read one type as the other, and independence from the
 * key-value store in the same save. Prefs() fetches the store from the fixture's database on each
 * call, so no reference is kept over Reopen().
 */
#include "engine/storage/PreferenceStore.h"

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::PreferenceStore;

class PreferenceStoreTest : public StorageTest::SaveFixture {
protected:
  PreferenceStore& Prefs() { return Db().Preferences(); }
};

TEST_F(PreferenceStoreTest, AbsentKeysReadZeroOrTheCallersDefault) {
  EXPECT_EQ(Prefs().GetInt("Money").Value(), 0);
  EXPECT_EQ(Prefs().GetInt("Money", 5).Value(), 5);
  EXPECT_EQ(Prefs().GetFloat("Vibration").Value(), 0.0f);
  EXPECT_EQ(Prefs().GetFloat("MasterVolume", -80.0f).Value(), -80.0f);
  EXPECT_FALSE(Prefs().HasKey("Money"));
}

TEST_F(PreferenceStoreTest, IntsAndFloatsSurviveReopen) {
  struct IntCase {
    const char* key;
    std::int32_t value;
  };
  struct FloatCase {
    const char* key;
    float value;
  };
  const IntCase ints[] = {{"Money", 12}, {"Negative", -40}, {"Max", std::numeric_limits<std::int32_t>::max()}};
  const FloatCase floats[] = {{"Vibration", 1.0f}, {"MasterVolume", -80.0f}, {"Fraction", 0.1f}};
  for (const auto& c : ints) ASSERT_TRUE(Prefs().SetInt(c.key, c.value).Ok());
  for (const auto& c : floats) ASSERT_TRUE(Prefs().SetFloat(c.key, c.value).Ok());
  Reopen();
  // The default -1 equals none of the saved values, so a lost preference cannot pass as a saved
  // one.
  for (const auto& c : ints) EXPECT_EQ(Prefs().GetInt(c.key, -1).Value(), c.value) << c.key;
  for (const auto& c : floats) EXPECT_EQ(Prefs().GetFloat(c.key, -1.0f).Value(), c.value) << c.key;
}

// Even 1.0, which would convert to an int without loss, is refused. The second half shows the
// other direction, where passing a default does not hide the mismatch either.
TEST_F(PreferenceStoreTest, ReadingAFloatAsIntFailsInsteadOfConverting) {
  ASSERT_TRUE(Prefs().SetFloat("Vibration", 1.0f).Ok());
  ASSERT_TRUE(Prefs().SetInt("Money", 3).Ok());
  auto asInt = Prefs().GetInt("Vibration");
  ASSERT_FALSE(asInt.Ok());
  EXPECT_EQ(asInt.Error(), "Preference \"Vibration\" is saved as float, read as int");
  auto asFloat = Prefs().GetFloat("Money", 0.0f);
  ASSERT_FALSE(asFloat.Ok());
  EXPECT_EQ(asFloat.Error(), "Preference \"Money\" is saved as int, read as float");
}

// Both stores use the key "Money" at once. Saving or deleting it in the key-value store must not
// touch the preference, which goes only when DeleteKey is called.
TEST_F(PreferenceStoreTest, IsSeparateFromTheKeyValueStore) {
  ASSERT_TRUE(Prefs().SetInt("Money", 100).Ok());
  ASSERT_TRUE(Db().KeyValues().Save("Money", "text in the other store").Ok());
  EXPECT_EQ(Prefs().GetInt("Money").Value(), 100);

  ASSERT_TRUE(Db().KeyValues().Delete("Money").Ok());
  EXPECT_TRUE(Prefs().HasKey("Money"));
  ASSERT_TRUE(Prefs().DeleteKey("Money").Ok());
  EXPECT_FALSE(Prefs().HasKey("Money"));
  EXPECT_EQ(Prefs().GetInt("Money").Value(), 0);
}

} // namespace
