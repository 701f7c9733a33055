/*
 * Checks how a saved value moves between memory and the store. TrackableValue holds a value, fills
 * it from a provider on first use and raises Changed when a write differs; DataContainer ties such
 * a value to a key and a default. Its two flags choose whether each read goes to the store and
 * whether each write does. The container tests run on the fixture's save database and look at the
 * raw stored text through Kv.
 */
#include "PersistenceTestSupport.h"

#include "persistence/DataContainer.h"
#include "persistence/TrackableValue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Quarn::Common::TrackableValue;
using Quarn::Databases::DataContainer;
using Quarn::Databases::SaveStores;

namespace {

TEST(TrackableValueTest, ProviderRunsOnceAndEqualWritesAreSilent) {
  int provided = 0;
  // The 0 passed to the constructor is never seen: the provider's 5 replaces it before the first
  // write is compared.
  TrackableValue<int> value(0, [&] {
    ++provided;
    return 5;
  });
  std::vector<int> events;
  value.Changed.Subscribe([&](int v) { events.push_back(v); });
  value.SetValue(5); // the first operation is a write: the provider runs first, and 5 is no change
  EXPECT_EQ(provided, 1);
  EXPECT_TRUE(events.empty());
  value.SetValue(6);
  value.SetValue(6);
  EXPECT_EQ(value.Value(), 6);
  EXPECT_EQ(provided, 1);
  EXPECT_EQ(events, (std::vector<int>{6}));
}

TEST(TrackableValueTest, TextStartsEmptyAndComparesByContent) {
  TrackableValue<std::string> text;
  int events = 0;
  text.Changed.Subscribe([&](const std::string&) { ++events; });
  text.SetValue("");
  // Built at run time so its characters lie elsewhere than those of the literal below; equal
  // content must still count as no change. The opening write of an empty text is silent too, which
  // leaves one event.
  text.SetValue(std::string("a") + "b");
  text.SetValue("ab");
  EXPECT_EQ(events, 1);
}

using Containers = PersistenceTest::SaveFixture;

TEST_F(Containers, AlwaysLoadReadsTheStoreEveryTime) {
  DataContainer<std::int32_t> container("Lives", 1, true, true);
  EXPECT_EQ(container.Value(), 1);
  EXPECT_FALSE(container.IsEmpty()); // nothing stored: "empty" answers the key-exists test
  ASSERT_TRUE(Db().KeyValues().Save<std::int32_t>("Lives", 7).Ok());
  EXPECT_EQ(container.Value(), 7);
  EXPECT_TRUE(container.IsEmpty());
  container.Clear();
  EXPECT_EQ(container.Value(), 1);
  EXPECT_FALSE(container.IsEmpty());
}

TEST_F(Containers, ChangeEventsFollowThisContainerNotTheStore) {
  ASSERT_TRUE(Db().KeyValues().Save<std::int32_t>("Coins", 7).Ok());
  // Not read before the first write, so the container still knows its default 0 and not the stored
  // 7. Events then go 0 to 0 silent, 0 to 3 one event, 3 to 3 silent.
  DataContainer<std::int32_t> container("Coins", 0, true, true);
  int events = 0;
  container.Changed.Subscribe([&](std::int32_t) { ++events; });
  container.SetValue(0); // equals the default this container last knew: no event, still stored
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Kv("Coins"), "int|0");
  container.SetValue(3);
  container.SetValue(3);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Kv("Coins"), "int|3");
}

TEST_F(Containers, CachedContainerLoadsOnceAndMissesOtherWriters) {
  // The third argument is the always-load flag: this container keeps what it loaded, while the
  // other one goes to the store each time.
  DataContainer<float> cached("Speed", 0.5f, false, true);
  DataContainer<float> other("Speed", 0.5f, true, true);
  other.SetValue(2.0f);
  EXPECT_EQ(cached.Value(), 2.0f); // first read loads
  other.SetValue(3.0f);
  EXPECT_EQ(cached.Value(), 2.0f); // later reads use the cache
  cached.Load();
  EXPECT_EQ(cached.Value(), 3.0f);
}

TEST_F(Containers, WithoutAlwaysSaveOnlySaveWrites) {
  DataContainer<bool> flag("Flag", false, false, false);
  flag.SetValue(true);
  EXPECT_EQ(Kv("Flag"), "absent");
  flag.Save();
  EXPECT_EQ(Kv("Flag"), "bool|1");
}

TEST_F(Containers, ValuesSurviveAReopen) {
  // The writing containers are temporaries, gone before Reopen, so the values read back can only
  // come from the saved file.
  DataContainer<std::string>("Name", "", true, true).SetValue("crossbow");
  DataContainer<float>("Ratio", 0, true, true).SetValue(0.25f);
  Reopen();
  EXPECT_EQ(DataContainer<std::string>("Name", "", true, true).Value(), "crossbow");
  EXPECT_EQ(DataContainer<float>("Ratio", 0, true, true).Value(), 0.25f);
}

TEST_F(Containers, TypeMismatchIsReportedOnceAndReadsTheDefault) {
  DataContainer<std::string>("Level", "", true, true).SetValue("seven");
  DataContainer<std::int32_t> asInt("Level", 5, true, true);
  Engine::Log::Capture log;
  EXPECT_EQ(asInt.Value(), 5);
  EXPECT_EQ(asInt.Value(), 5);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Key \"Level\" is saved as text, read as int"), std::string::npos);
  // A mismatched read leaves the default behind as an int: the text saved under this key is
  // replaced.
  EXPECT_EQ(Kv("Level"), "int|5");
}

TEST(ContainersWithoutSave, UsingAStoreWithNoDatabaseThrows) {
  SaveStores::Install(nullptr);
  // Constructed outside EXPECT_THROW: a container may exist before any database is installed, and
  // it is the read that fails.
  DataContainer<std::int32_t> container("Any", 0, true, true);
  EXPECT_THROW(container.Value(), std::runtime_error);
}

} // namespace
