#include "Options.h"

#include <gtest/gtest.h>

using Cropfire::ParseOptions;

TEST(Options, ParsesEveryOption) {
  auto parsed =
      ParseOptions({"--headless", "--data", "d", "--save-dir", "s", "--seed", "42", "--level", "3", "--scene",
                    "sandbox", "--frames", "600", "--input", "in.txt", "--autoplay", "--screenshot", "out.png"});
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
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(*o.screenshot, "out.png");
}

struct BadCase {
  std::vector<std::string> arguments;
  const char* error;
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, GiveOneClearLine) {
  auto parsed = ParseOptions(GetParam().arguments);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_EQ(parsed.Error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
        BadCase{{"--headless", "--frames"}, "option --frames needs a value"},
        BadCase{{"--headless", "--frames", "ten"}, "option --frames expects a whole number above 0, found \"ten\""},
        BadCase{{"--headless", "--frames", "0"}, "option --frames expects a whole number above 0, found \"0\""},
        BadCase{{"--headless", "--seconds", "-1"},
                "option --seconds expects a number of seconds above 0, found \"-1\""},
        BadCase{{"--headless", "--seconds", "nan"},
                "option --seconds expects a number of seconds above 0, found \"nan\""},
        BadCase{{"--seed", "1x"}, "option --seed expects a whole number, found \"1x\""},
        BadCase{{"--level", "-2"}, "option --level expects a level number 0 or more, found \"-2\""},
        BadCase{{"--scene", "../etc/passwd"}, "option --scene expects a scene name, found \"../etc/passwd\""},
        BadCase{{"--frames", "10"}, "option --frames needs --headless"},
        BadCase{{"--headless", "--frames", "10", "--seconds", "1"},
                "options --frames and --seconds cannot be used together"},
        BadCase{{"--data", "--headless"}, "option --data needs a value"}));
