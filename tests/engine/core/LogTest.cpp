/*
 * Checks what a log capture records and what reaches stderr: an inner capture takes the lines
 * while it lives, and a run of equal lines is written once, then once more with a count.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using Engine::Log;

TEST(Log, CaptureRecordsLinesByLevelAndNests) {
  Log::Capture outer;
  Log::Info("first");
  {
    Log::Capture inner;
    Log::Error("inner only");
    EXPECT_EQ(inner.Errors(), std::vector<std::string>{"inner only"});
  }
  Log::Error("second");
  EXPECT_EQ(outer.Infos(), std::vector<std::string>{"first"});
  EXPECT_EQ(outer.Errors(), std::vector<std::string>{"second"});
  EXPECT_TRUE(outer.Contains("sec"));
  EXPECT_FALSE(outer.Contains("inner"));
}

TEST(Log, RepeatedLinesAreWrittenOnceWithTheirCount) {
  testing::internal::CaptureStderr();
  Log::Capture capture(false);
  Log::Info("before");
  for (int i = 0; i < 5; ++i) Log::Info("same");
  Log::Error("same"); // another level is another line
  Log::Info("once");
  for (int i = 0; i < 3; ++i) Log::Error("again");
  Log::Flush();
  Log::Flush(); // nothing left to say
  Log::Info("again");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written, "before\nsame\nsame (repeated 4 times)\nerror: same\nonce\nerror: again\n"
                     "error: again (repeated 2 times)\nagain\n");
  // Every call counts, repeated or not: 1 before, 5 same, 1 same as an error, 1 once, 3 again as
  // errors and 1 again as info make 12.
  EXPECT_EQ(capture.Lines().size(), 12u) << "a capture still records every call";
}
