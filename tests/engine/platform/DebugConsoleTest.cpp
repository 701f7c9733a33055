// The debug console as a headless run has it: no panel and no ImGui, but the log in its colours,
// option containers edited through the field description, the game's buttons, the toggle key and
// the start-up steps, all reached from code.

#include "engine/platform/DebugConsole.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShowInDebugConsole.h"
#include "engine/scene/FieldVisitor.h"

#include "support/DataFixtures.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Engine;

namespace {

// An option container as game code would write one: a number with a range, a flag and an enum,
// described to the console through VisitFields.
struct Tuning {
  float speed = 2;
  bool fast = false;
  TestSupport::Mode mode = TestSupport::Mode::Idle;
  void VisitFields(FieldVisitor& v) {
    v.Field("speed", speed);
    // The check follows Field() so that it sees the value just written. Written as !(speed >= 0)
    // it also refuses NaN, which `speed < 0` would let through.
    if (!(speed >= 0)) v.Reject("speed", "a speed 0 or more");
    v.Field("fast", fast);
    v.Field("mode", mode);
  }
};

class Console : public ::testing::Test {
protected:
  // A failed ASSERT here keeps the test body from running, so the tests may use `console` without
  // a null check.
  void SetUp() override {
    Platform::RegisterTypes();
    TestSupport::RegisterDataTestTypes();
    ASSERT_TRUE(Platform::Install(runtime, PlatformOptions{true}).Ok());
    console = runtime.FindSystem<DebugConsole>();
    ASSERT_NE(console, nullptr);
  }
  // Replaces the runtime's input source. A failed ASSERT only leaves this helper, not the test
  // that called it.
  void Script(const std::string& text) {
    auto script = ScriptedInput::Parse(text);
    ASSERT_TRUE(script.Ok()) << script.Error();
    InputSystem::Install(runtime).SetSource(std::make_unique<ScriptedInput>(std::move(script.Value())));
  }

  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Owned by the runtime, which found it; valid only as long as `runtime` lives.
  DebugConsole* console = nullptr;
};

struct ColorCase {
  LogLevel level;
  std::string line;
  std::string text;
  Color color;
};

class LogColors : public ::testing::TestWithParam<ColorCase> {};

// The tolerance of 0.003 is below one 8-bit step (1/255, about 0.0039), so a channel that is off
// by one fails. Alpha is not compared.
TEST_P(LogColors, EachLineShowsItsTextInItsColour) {
  const DebugConsole::LogEntry entry = DebugConsole::Describe(GetParam().level, GetParam().line);
  EXPECT_EQ(entry.text, GetParam().text);
  EXPECT_NEAR(entry.color.r, GetParam().color.r, 0.003f) << GetParam().line;
  EXPECT_NEAR(entry.color.g, GetParam().color.g, 0.003f) << GetParam().line;
  EXPECT_NEAR(entry.color.b, GetParam().color.b, 0.003f) << GetParam().line;
}

constexpr Color kGray{0.86f, 0.86f, 0.86f, 1};
constexpr Color kRed{0xE2 / 255.0f, 0x21 / 255.0f, 0x21 / 255.0f, 1};
// The rows fix the tag rules: the # is optional, text after the closing tag stays, and an error
// stays red whatever its tag says. With an unreadable colour the opening tag stays in the text
// while the closing one is still removed.
INSTANTIATE_TEST_SUITE_P(
    Table, LogColors,
    ::testing::Values(ColorCase{LogLevel::Info, "Start. Level 1", "Start. Level 1", kGray},
                      ColorCase{LogLevel::Error, "Health.Update: boom", "Health.Update: boom", kRed},
                      ColorCase{LogLevel::Info,
                                "<color=#1982c4>blue line</color>",
                                "blue line",
                                {0x19 / 255.0f, 0x82 / 255.0f, 0xc4 / 255.0f, 1}},
                      ColorCase{LogLevel::Info,
                                "<color=8ac926>green</color> tail",
                                "green tail",
                                {0x8a / 255.0f, 0xc9 / 255.0f, 0x26 / 255.0f, 1}},
                      ColorCase{LogLevel::Error, "<color=#8ac926>still red</color>", "still red", kRed},
                      ColorCase{LogLevel::Info, "<color=#zz>kept</color>", "<color=#zz>kept", kGray}));

TEST_F(Console, HeadlessThereIsNoImGuiAtAllAndTheBackquoteOpensAndClosesTheConsole) {
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  // Only a press toggles. The presses in frames 1 and 4 open and close the console, so IsOpen()
  // reads false, true, true, true, false, false; the release in frame 2 changes nothing.
  Script("1f key down Grave\n2f key up Grave\n4f key down Grave\n");
  std::vector<bool> open;
  for (int i = 0; i < 6; ++i) {
    runtime.Frame();
    open.push_back(console->IsOpen());
  }
  EXPECT_EQ(open, (std::vector<bool>{false, true, true, true, false, false}));
  // Checked again because the console has been open in between: opening it must not create a
  // context either.
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  EXPECT_EQ(console->FrameTimes().size(), 6u) << "one time per frame";
}

TEST_F(Console, TheLogKeepsEveryLineFoldsRepeatsAndDropsTheOldest) {
  // Drops what was logged while the fixture was set up, so the counts below start from zero.
  console->ClearLog();
  Log::Capture mute;
  Log::Info("<color=#ffca3a>warm</color>");
  Log::Error("broken");
  Log::Error("broken");
  // Three lines make two entries, because the second "broken" is folded into the first. `repeats`
  // counts the extra copies, so two equal lines give 1.
  ASSERT_EQ(console->LogEntries().size(), 2u);
  EXPECT_EQ(console->LogEntries()[0].text, "warm");
  EXPECT_EQ(console->LogEntries()[1].level, LogLevel::Error);
  EXPECT_EQ(console->LogEntries()[1].repeats, 1);
  // Each line is different, so none fold. Five more than the limit push out the older entries, and
  // the last index is MaxLogLines + 4.
  for (std::size_t i = 0; i < DebugConsole::MaxLogLines + 5; ++i) Log::Info("line " + std::to_string(i));
  ASSERT_EQ(console->LogEntries().size(), DebugConsole::MaxLogLines);
  EXPECT_EQ(console->LogEntries().back().text, "line " + std::to_string(DebugConsole::MaxLogLines + 4));
}

TEST_F(Console, OptionsAreEditedThroughTheFieldDescriptionAndBadValuesAreOneLine) {
  Tuning tuning;
  std::vector<std::string> changed;
  console->AddOptions(
      "Tuning", [&](FieldVisitor& v) { tuning.VisitFields(v); },
      [&](const std::string& field) { changed.push_back(field); });
  // 7.5 has an exact float value, which is why the test can compare `speed` with EXPECT_EQ.
  ASSERT_TRUE(console->EditOption("Tuning", "speed", 7.5).Ok());
  // An enum is set by the name of its value, not by a number.
  ASSERT_TRUE(console->EditOption("Tuning", "mode", "Chase").Ok());
  EXPECT_EQ(tuning.speed, 7.5f);
  EXPECT_EQ(tuning.mode, TestSupport::Mode::Chase);
  EXPECT_FALSE(tuning.fast) << "fields not named keep their values";
  EXPECT_EQ(changed, (std::vector<std::string>{"speed", "mode"}));

  struct Bad {
    std::string container, field;
    nlohmann::json value;
    std::string error;
  };
  // One case for each way to refuse an edit: a value of the wrong type, one out of range, an
  // unknown field and an unknown container. The first three give the container and the field's
  // path.
  for (const Bad& bad :
       {Bad{"Tuning", "speed", "fast", "debug console: Tuning: /speed: expected a number, found \"fast\""},
        Bad{"Tuning", "speed", -1, "debug console: Tuning: /speed: expected a speed 0 or more, found -1"},
        Bad{"Tuning", "spede", 1, "debug console: Tuning: /spede: unknown field"},
        Bad{"Nothing", "speed", 1, "debug console: no option container 'Nothing'"}}) {
    auto result = console->EditOption(bad.container, bad.field, bad.value);
    ASSERT_FALSE(result.Ok()) << bad.field;
    EXPECT_EQ(result.Error(), bad.error);
  }
  // The two entries are those of the accepted edits above; the change callback did not run for the
  // four refused ones.
  EXPECT_EQ(changed.size(), 2u) << "a refused edit tells nobody";
  EXPECT_EQ(tuning.speed, 7.5f) << "a refused value leaves the field as it was";
}

TEST_F(Console, ButtonsRunGuardedAndLeaveWithTheirOwner) {
  Scene& scene = runtime.ActiveScene();
  GameObject& object = scene.CreateObject("Cheat owner");
  auto& owner = object.AddComponent<TestSupport::Health>();
  int presses = 0;
  console->AddButton(
      "Count", [&] { ++presses; }, &owner);
  // Pressing "Count" once must add 10; a total of 11 would mean that both actions were kept.
  console->AddButton(
      "Count", [&] { presses += 10; }, &owner); // the same label replaces the action
  // Has no owner, so it is the one button left after the object is destroyed.
  console->AddButton("Throw", [] { throw std::runtime_error("no luck"); });
  Log::Capture log;
  EXPECT_TRUE(console->PressButton("Count"));
  // True says that the button was found, even though its action threw; the throw shows up only as
  // the error line.
  EXPECT_TRUE(console->PressButton("Throw"));
  EXPECT_EQ(presses, 10);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"DebugConsole button 'Throw'.Press: no luck"});
  scene.Destroy(object);
  // A frame runs between Destroy() and the check, so the button is looked up only after the
  // destruction had a frame to take effect.
  runtime.Frame();
  EXPECT_FALSE(console->PressButton("Count"));
  ASSERT_EQ(console->Buttons().size(), 1u);
  EXPECT_EQ(console->Buttons()[0].label, "Throw");
}

TEST_F(Console, ShowInDebugConsoleMarksTheComponentsOfItsObjectWhileEnabled) {
  Scene& scene = runtime.ActiveScene();
  GameObject& object = scene.CreateObject("Tank");
  object.AddComponent<TestSupport::Health>().points = 4;
  object.AddComponent<TestSupport::Probe>();
  // Opened before the marker is added, so the single expected line also shows that the marker logs
  // nothing while its class list is still empty.
  Log::Capture log;
  auto& marker = object.AddComponent<ShowInDebugConsole>();
  marker._classes = {"Health", "Turret"};
  // The marker was already enabled when it was added, with no names set. Switching it off and on
  // makes it read `_classes` again.
  marker.SetEnabled(false);
  marker.SetEnabled(true);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "ShowInDebugConsole on 'Tank': _classes names Turret, which the object does not have"});
  EXPECT_TRUE(console->HasOptions("Tank: Health"));
  EXPECT_FALSE(console->HasOptions("Tank: Probe"));
  // The edit uses the name from the field description, "_points", not that of the C++ member,
  // `points`.
  ASSERT_TRUE(console->EditOption("Tank: Health", "_points", 9).Ok());
  EXPECT_EQ(object.GetComponent<TestSupport::Health>()->points, 9);
  marker.SetEnabled(false);
  EXPECT_FALSE(console->HasOptions("Tank: Health"));
}

TEST_F(Console, TheEntryCheckDecidesWhetherARequestOpens) {
  bool allow = false;
  // The check captures a local by reference, so the change of `allow` below reaches it, and the
  // second request gets a different answer without setting the check again.
  console->SetEntryCheck([&] { return allow; });
  EXPECT_FALSE(console->RequestOpen());
  allow = true;
  EXPECT_TRUE(console->RequestOpen());
  EXPECT_TRUE(console->IsOpen());
}

TEST_F(Console, StartUpStepsRunOnceAfterTheFirstSceneLoads) {
  // Knows one scene name and builds it without adding anything, so the loads succeed with no data
  // files.
  class EmptyScenes : public SceneLoader {
  public:
    Result<std::vector<std::string>> SceneNames() override { return std::vector<std::string>{"empty"}; }
    Result<void> Build(Scene&, const std::string&) override { return {}; }
  };
  runtime.SetSceneLoader(std::make_unique<EmptyScenes>());
  // Static: the step outlives this test in the process-wide list.
  static int runs;
  // Being static, the counter keeps its value if the test is repeated in one process, so it is set
  // back here.
  runs = 0;
  DebugConsole::AtFirstScene("test step", [](DebugConsole&) { ++runs; });
  runtime.Frame();
  EXPECT_EQ(runs, 0) << "no scene has loaded yet";
  ASSERT_TRUE(runtime.LoadSceneNow("empty").Ok());
  // The second load shows that the step is tied to the console's first scene and not to each load.
  ASSERT_TRUE(runtime.LoadSceneNow("empty").Ok());
  EXPECT_EQ(runs, 1);
  // Added again under its key, the step replaces the first.
  DebugConsole::AtFirstScene("test step", [](DebugConsole&) { runs += 100; });
  // A second runtime brings its own console, which runs the replaced step: 1 from the first
  // console plus 100 makes 101.
  Runtime other{RuntimeSettings{CROPFIRE_DATA_DIR}};
  ASSERT_TRUE(Platform::Install(other, PlatformOptions{true}).Ok());
  other.SetSceneLoader(std::make_unique<EmptyScenes>());
  ASSERT_TRUE(other.LoadSceneNow("empty").Ok());
  EXPECT_EQ(runs, 101) << "each console runs the steps once";
  // Leaves a step that does nothing under the key, so consoles made by later tests in this process
  // do not run the counting one.
  DebugConsole::AtFirstScene("test step", [](DebugConsole&) {});
}

} // namespace
