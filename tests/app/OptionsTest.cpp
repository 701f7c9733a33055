/*
 * Checks how a command line given as a list of strings turns into options, without running the
 * game. The first tests parse accepted lists and read the values back from the result. The table
 * at the end feeds refused lists through one parameterised test, which compares the whole error
 * text. Together they fix both sides of a rule: which values and combinations pass, and what the
 * user is told when one does not.
 */
#include "Options.h"

#include <gtest/gtest.h>

using Cropfire::ParseOptions;

// The list has to satisfy the rules between options as well as each option's own format:
// --screenshot needs --headless, --record-input and --autoplay-log need --autoplay, and --frames
// is here without --seconds because the two exclude each other.
TEST(Options, ParsesEveryOption) {
  auto parsed = ParseOptions({"--headless",
                              "--data",
                              "d",
                              "--save-dir",
                              "s",
                              "--seed",
                              "42",
                              "--level",
                              "3",
                              "--scene",
                              "sandbox",
                              "--frames",
                              "600",
                              "--input",
                              "in.txt",
                              "--screenshot",
                              "out.png",
                              "--safe-area",
                              "90,40",
                              "--levels",
                              "2",
                              "--autoplay",
                              "--record-input",
                              "bot.input",
                              "--autoplay-log"});
  // Asserts rather than expects, so a refused list ends the test here with its error before the
  // values are read.
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  const auto& o = parsed.Value();
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.dataDir, "d");
  EXPECT_EQ(*o.saveDir, "s");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(*o.level, 3);
  EXPECT_EQ(*o.scene, "sandbox");
  EXPECT_EQ(*o.frames, 600);
  EXPECT_EQ(*o.inputFile, "in.txt");
  EXPECT_EQ(*o.screenshot, "out.png");
  EXPECT_EQ(*o.levels, 2);
  // The next line reads through safeArea, so the test stops here if it was not set.
  ASSERT_TRUE(o.safeArea);
  // "90,40" is TOP,BOTTOM, giving top 90 and bottom 40; comparing them as a pair catches swapped
  // halves too.
  EXPECT_EQ(std::make_pair(o.safeArea->top, o.safeArea->bottom), std::make_pair(90, 40));
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.autoplayLog);
  EXPECT_EQ(*o.recordInput, "bot.input");
}

// Three separate lists without --headless, each of which must be accepted. The first holds the two
// options that the table below shows refused once --headless joins them.
TEST(Options, WindowOptions) {
  auto parsed = ParseOptions({"--open-console", "--window-screenshot", "console.png", "--scene", "game"});
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_TRUE(parsed.Value().openConsole);
  EXPECT_EQ(*parsed.Value().windowScreenshot, "console.png");
  // Headless play has to be asked for: leaving the option out means a window.
  EXPECT_FALSE(parsed.Value().headless);
  // The bot plays in a window too.
  auto bot = ParseOptions({"--autoplay", "--scene", "rooms"});
  ASSERT_TRUE(bot.Ok()) << bot.Error();
  EXPECT_TRUE(bot.Value().autoplay);
  // A scripted window run: input replayed into the window for a number of fixed frames.
  auto scripted = ParseOptions({"--input", "menu.input", "--seconds", "60"});
  // Neither --input nor --seconds depends on --headless, unlike --screenshot and --kill-at-frame.
  ASSERT_TRUE(scripted.Ok()) << scripted.Error();
  EXPECT_EQ(*scripted.Value().inputFile, "menu.input");
  EXPECT_EQ(*scripted.Value().seconds, 60.0);
}

// 0.001 and 1000000 are the two ends of the accepted range and both count as inside it; the table
// refuses 0.0001 and 1000000.5 just beyond them.
TEST(Options, SecondsArePlainDecimals) {
  // The first element spells out std::pair because the list's element type is deduced from it; the
  // bare braces after it cannot supply one.
  for (const auto& [text, seconds] : {std::pair{"90", 90.0}, {"2.5", 2.5}, {"0.001", 0.001}, {"1000000", 1e6}}) {
    auto parsed = ParseOptions({"--headless", "--seconds", text});
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(*parsed.Value().seconds, seconds) << text;
  }
}

// One refused command line and the complete error it must produce.
struct BadCase {
  std::vector<std::string> arguments;
  std::string error;
};

// Shared beginnings of the longer messages. Each ends in "found " so a case only adds the quoted
// value: kLevels + "\"0\"" ends in: above 0, found "0".
const std::string kSeconds = "option --seconds expects plain decimal seconds from 0.001 to 1000000, found ";
const std::string kLevels = "option --levels expects a whole number of levels above 0, found ";
const std::string kSafeArea = "option --safe-area expects TOP,BOTTOM in whole pixels 0 or more, found ";

// Needs no state of its own; it only hands a BadCase to the test through GetParam().
class BadOptions : public ::testing::TestWithParam<BadCase> {};

// Exact comparison, so rewording a message in the parser means changing its cases here.
TEST_P(BadOptions, GiveOneClearLine) {
  auto parsed = ParseOptions(GetParam().arguments);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_EQ(parsed.Error(), GetParam().error);
}

// Besides missing values and bad numbers, the cases pin finer rules. After --data, "--headless" is
// not taken as the value, yet "-1" after --seconds is, and is refused by the range message. Forms
// such as "0x10", "1e300", "nan" and " 5", which strtod would read, are not plain decimals.
// --window-screenshot is refused even when --headless comes after it, so the clash cannot be
// judged from the earlier arguments alone. GoogleTest numbers the cases by position, so inserting
// one in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
        BadCase{{"--headless", "--frames"}, "option --frames needs a value"},
        BadCase{{"--headless", "--frames", "ten"}, "option --frames expects a whole number above 0, found \"ten\""},
        BadCase{{"--headless", "--frames", "0"}, "option --frames expects a whole number above 0, found \"0\""},
        BadCase{{"--headless", "--kill-at-frame", "0"},
                "option --kill-at-frame expects a whole number above 0, found \"0\""},
        BadCase{{"--kill-at-frame", "5"}, "option --kill-at-frame needs --headless"},
        BadCase{{"--headless", "--seconds", "-1"}, kSeconds + "\"-1\""},
        BadCase{{"--headless", "--seconds", "nan"}, kSeconds + "\"nan\""},
        BadCase{{"--headless", "--seconds", "inf"}, kSeconds + "\"inf\""},
        BadCase{{"--headless", "--seconds", "1e300"}, kSeconds + "\"1e300\""},
        BadCase{{"--headless", "--seconds", "1e-300"}, kSeconds + "\"1e-300\""},
        BadCase{{"--headless", "--seconds", "0x10"}, kSeconds + "\"0x10\""},
        BadCase{{"--headless", "--seconds", "+5"}, kSeconds + "\"+5\""},
        BadCase{{"--headless", "--seconds", "5."}, kSeconds + "\"5.\""},
        BadCase{{"--headless", "--seconds", ".5"}, kSeconds + "\".5\""},
        BadCase{{"--headless", "--seconds", " 5"}, kSeconds + "\" 5\""},
        BadCase{{"--headless", "--seconds", "0"}, kSeconds + "\"0\""},
        BadCase{{"--headless", "--seconds", "0.0001"}, kSeconds + "\"0.0001\""},
        BadCase{{"--headless", "--seconds", "1000000.5"}, kSeconds + "\"1000000.5\""},
        BadCase{{"--headless", "--levels"}, "option --levels needs a value"},
        BadCase{{"--headless", "--levels", "0"}, kLevels + "\"0\""},
        BadCase{{"--headless", "--levels", "-1"}, kLevels + "\"-1\""},
        BadCase{{"--headless", "--levels", "two"}, kLevels + "\"two\""},
        BadCase{{"--headless", "--levels", "1.5"}, kLevels + "\"1.5\""},
        BadCase{{"--headless", "--record-input", "bot.input"}, "option --record-input needs --autoplay"},
        BadCase{{"--headless", "--autoplay-log"}, "option --autoplay-log needs --autoplay"},
        BadCase{{"--headless", "--autoplay", "--record-input"}, "option --record-input needs a value"},
        BadCase{{"--analytics", "--autoplay"}, "option --analytics takes only --save-dir and --data"},
        BadCase{{"--seed", "1x"}, "option --seed expects a whole number, found \"1x\""},
        BadCase{{"--level", "two"}, "option --level expects a whole level number, found \"two\""},
        BadCase{{"--scene", "../etc/passwd"}, "option --scene expects a scene name, found \"../etc/passwd\""},
        BadCase{{"--screenshot", "a.png"}, "option --screenshot needs --headless"},
        BadCase{{"--headless", "--frames", "10", "--seconds", "1"},
                "options --frames and --seconds cannot be used together"},
        BadCase{{"--data", "--headless"}, "option --data needs a value"},
        BadCase{{"--analytics", "--headless"}, "option --analytics takes only --save-dir and --data"},
        BadCase{{"--analytics", "--scene", "game"}, "option --analytics takes only --save-dir and --data"},
        BadCase{{"--analytics", "--open-console"}, "option --analytics takes only --save-dir and --data"},
        BadCase{{"--headless", "--open-console"},
                "option --open-console needs a window (it cannot be used with --headless)"},
        BadCase{{"--window-screenshot", "a.png", "--headless"},
                "option --window-screenshot needs a window (it cannot be used with --headless)"},
        BadCase{{"--window-screenshot"}, "option --window-screenshot needs a value"},
        BadCase{{"--safe-area", "90"}, kSafeArea + "\"90\""}, BadCase{{"--safe-area", "90,"}, kSafeArea + "\"90,\""},
        BadCase{{"--safe-area", "-1,0"}, kSafeArea + "\"-1,0\""},
        BadCase{{"--safe-area", "90,4x"}, kSafeArea + "\"90,4x\""}));
