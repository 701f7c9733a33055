/*
 * Checks the analytics log through a save database: events appended with a name, a JSON text and a
 * time must come back in append order after the save is reopened, and a refused event must leave
 * nothing behind. Analytics() asks the fixture's database for the log on each call, so the tests
 * hold no reference to it across Reopen().
 */
#include "engine/storage/AnalyticsLog.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnalyticsEvent;

class AnalyticsLogTest : public StorageTest::SaveFixture {
protected:
  Engine::AnalyticsLog& Analytics() { return Db().Analytics(); }
};

TEST_F(AnalyticsLogTest, EventsReadBackInOrderAcrossReopen) {
  ASSERT_TRUE(Analytics().Append("level_start", R"({"level":1})", 10.5).Ok());
  ASSERT_TRUE(Analytics().Append("level_complete", R"({"level":1,"name":"it's \"one\""})", 70.25).Ok());
  ASSERT_TRUE(Analytics().Append("level_start", "{}", 71.0).Ok());
  Reopen();

  auto events = Analytics().Read();
  ASSERT_TRUE(events.Ok()) << events.Error();
  ASSERT_EQ(events->size(), 3u);
  EXPECT_EQ((*events)[0].name, "level_start");
  EXPECT_EQ((*events)[0].fieldsJson, R"({"level":1})");
  EXPECT_EQ((*events)[0].time, 10.5);
  EXPECT_EQ((*events)[1].fieldsJson, R"({"level":1,"name":"it's \"one\""})");
  EXPECT_EQ((*events)[2].time, 71.0);
  EXPECT_LT((*events)[0].id, (*events)[1].id);
  EXPECT_LT((*events)[1].id, (*events)[2].id);

  // The id is an exclusive lower bound: given the first event's id, Read returns the two later
  // events and leaves the first one out.
  auto tail = Analytics().Read((*events)[0].id);
  ASSERT_TRUE(tail.Ok());
  ASSERT_EQ(tail->size(), 2u);
  EXPECT_EQ((*tail)[0].name, "level_complete");
}

TEST_F(AnalyticsLogTest, MalformedEventsAreRefusedAndNotStored) {
  struct Case {
    const char* name;
    const char* fields;
    const char* error;
  };
  const Case cases[] = {
      {"", "{}", "Analytics event without a name"},
      {"level_fail", "{\"level\":", "Analytics event \"level_fail\": fields are not a JSON object: {\"level\":"},
      {"level_fail", "[1,2]", "Analytics event \"level_fail\": fields are not a JSON object: [1,2]"},
  };
  for (const Case& c : cases) {
    auto appended = Analytics().Append(c.name, c.fields, 1.0);
    ASSERT_FALSE(appended.Ok()) << c.fields;
    EXPECT_EQ(appended.Error(), c.error);
  }
  // Only refused events were appended, so one that was stored in spite of its error would show up
  // here.
  EXPECT_TRUE(Analytics().Read()->empty());
}

} // namespace
