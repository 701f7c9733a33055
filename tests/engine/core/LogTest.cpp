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
