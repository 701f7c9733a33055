// The squad's tuning in GameplaySettings.json (the speed easing and the punches) refuses a value
// out of range at load, naming the file and the field.

#include "core/GameplaySettings.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameplaySettingsTuning, AValueOutOfRangeIsRefusedNamingFileAndField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "playerSpeedChangeLerp": -1 })", "/playerSpeedChangeLerp: expected a rate of 0 or more, found -1"},
      {R"({ "punchDuration": -0.3 })", "/punchDuration: expected seconds, 0 or more, found -0.3"},
      {R"({ "punchDelay": -0.05 })", "/punchDelay: expected seconds, 0 or more, found -0.05"},
  };
  for (const Case& c : cases) {
    TestSupport::TempDir data{"cropfire-tuning"};
    data.Write("settings/GameplaySettings.json", c.text);
    Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
    Engine::Log::Capture log;
    EXPECT_EQ(Quarn::Core::GameplaySettings::Instance(), nullptr) << c.text;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{(data.Path() / "settings/GameplaySettings.json").string() + ": " +
                                                     c.error});
  }
}

} // namespace
