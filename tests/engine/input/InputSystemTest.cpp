/*
 * Whole runtime frames are run on scripted input, and what a scene component reads in each is
 * compared as text. Script() parses the lines into a source, SetSource hands it to the input
 * system, and each frame the source's events reach Input before the joystick and the reader look
 * at it. The last test instead installs everything through Platform and takes the joystick's
 * settings from a scene file.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/JoystickControl.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Engine;

std::unique_ptr<ScriptedInput> Script(std::string_view text) {
  auto script = ScriptedInput::Parse(text, "test.input");
  EXPECT_TRUE(script.Ok()) << script.Error();
  return std::make_unique<ScriptedInput>(std::move(*script));
}

// A runtime with the input system and a scene object whose Update writes what it reads.
struct InputSystemFixture : ::testing::Test {
  // The members build on each other in this order: the capture comes first so that it also sees
  // messages from installing, then the runtime, the system in it, the object and its components.
  Log::Capture log;
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  InputSystem& system = InputSystem::Install(runtime);
  GameObject& object = runtime.ActiveScene().CreateObject("Player input");
  JoystickControl& joystick = object.AddComponent<JoystickControl>();
  TestSupport::Recorder& reader = object.AddComponent<TestSupport::Recorder>();
  std::vector<std::string> seen;

  void SetUp() override {
    reader.onUpdate = [this](TestSupport::Recorder&) {
      const Input& input = *InputSystem::CurrentInput();
      std::ostringstream line;
      line << Time::FrameCount() << ":";
      if (input.PrimaryPressed()) line << " pressed";
      if (input.PrimaryHeld()) line << " held";
      if (input.PrimaryReleased()) line << " released";
      if (input.KeyHeld(Key::Space)) line << " Space";
      line << " stick " << joystick.Horizontal() << "," << joystick.Vertical();
      seen.push_back(line.str());
    };
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << log.Errors().front(); }
};

TEST_F(InputSystemFixture, ScriptFeedsEachFrameBeforeAnyUpdate) {
  // With radius 50 the 25 pixel drag reads 25 / 50 = 0.5, well past the dead zone of 0.1.
  joystick.SetSettings({.radius = 50.0f, .deadZone = 0.1f});
  system.SetSource(Script("0f pointer down 100 100\n"
                          "1f pointer move 125 100\n"
                          "2f pointer up 125 100\n"
                          "3f joystick 0 -1\n"
                          "0.1s key down Space\n" // the frame starting at 6/60 s: runtime frame 7
                          "8f joystick 0 0\n"));
  runtime.RunFrames(9);
  const std::vector<std::string> expected = {
      "1: pressed held stick 0,0",
      "2: held stick 0.5,0",
      "3: released stick 0,0",
      "4: stick 0,-1",
      "5: stick 0,-1",
      "6: stick 0,-1",
      "7: Space stick 0,-1",
      "8: Space stick 0,-1",
      "9: Space stick 0,0",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(InputSystem::Current(), &system);
}

TEST_F(InputSystemFixture, DisabledJoystickReadsZeroAndMissesNothingOnceBack) {
  system.SetSource(Script("0f joystick 1 0\n"
                          "2f key down D\n"));
  runtime.Frame();
  EXPECT_EQ(joystick.Direction(), glm::vec2(1, 0));
  joystick.SetEnabled(false);
  // Disabling takes effect at once, without a frame in between.
  EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));
  runtime.Frame();
  EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));
  joystick.SetEnabled(true);
  runtime.Frame();
  EXPECT_EQ(joystick.Direction(), glm::vec2(1, 0));
  // Key D, down since this frame, would also give (1, 0), so the direction alone cannot tell that
  // the script's value from frame 0 is still in force.
  EXPECT_EQ(joystick.GetJoystick().Source(), JoystickSource::Script);
}

TEST_F(InputSystemFixture, WithoutASourceTheInputStaysIdle) {
  runtime.RunFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"1: stick 0,0", "2: stick 0,0"}));
}

TEST(InputPlatform, InstallsTheSystemAndLoadsJoystickFieldsFromAScene) {
  Log::Capture log;
  TestSupport::TempDir data;
  data.Write("scenes/Steer.json", R"({ "objects": [ { "name": "Stick", "components": [
      { "class": "JoystickControl", "_radius": 80, "_deadZone": 0.25, "_keyboard": false } ] } ] })");
  // Has to come before the scene loads, since the file refers to the component by its class name.
  Platform::RegisterTypes();
  Runtime runtime{RuntimeSettings{data.Path()}};
  Platform::Install(runtime, PlatformOptions{.headless = true});
  ASSERT_NE(runtime.FindSystem<InputSystem>(), nullptr);
  EXPECT_EQ(runtime.FindSystem<InputSystem>()->Source(), nullptr) << "headless: no SDL backend";
  ASSERT_TRUE(runtime.LoadSceneNow("Steer").Ok());

  auto* control = runtime.ActiveScene().FindFirst<JoystickControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Settings().radius, 80.0f);
  EXPECT_EQ(control->Settings().deadZone, 0.25f);
  EXPECT_FALSE(control->Settings().keyboard);
  InputSystem::Current()->SetSource(Script("0f pointer down 0 0\n1f pointer move 0 40\n"));
  runtime.RunFrames(2);
  // 40 pixels up over the file's radius of 80 gives 0.5; the default radius is not in play.
  EXPECT_EQ(control->Direction(), glm::vec2(0, 0.5f));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
