/*
 * Settings records are looked up by type, and these tests pin down what the caller gets and what
 * is logged for an absent, good or broken file. Tests write settings/<kDataName>.json through a
 * DataFolder, ask SingletonData for the instance and compare it and the captured log. The file has
 * to be in place before the first Instance() call, because the result of that call, a record or a
 * failure, is kept for later calls in the same folder.
 */
#include "support/DataFixtures.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// The initializers double as the defaults for fields the file omits, and the names passed in
// VisitFields are the accepted keys: "livs" is refused because no Field call mentions it.
struct TuningSettings {
  static constexpr const char* kDataName = "TuningSettings";
  float gravity = -9.8f;
  int lives = 3;
  std::vector<std::string> difficulties{"easy"};
  Inner inner;
  void VisitFields(FieldVisitor& v) {
    v.Field("gravity", gravity);
    v.Field("lives", lives);
    v.Field("difficulties", difficulties);
    v.Field("inner", inner);
  }
};

// A settings record must not hold references to scene objects.
struct WiredSettings {
  static constexpr const char* kDataName = "WiredSettings";
  Ref<GameObject> target;
  void VisitFields(FieldVisitor& v) { v.Field("target", target); }
};

TEST(SingletonData, AbsentFileGivesNoInstanceAndNoMessage) {
  DataFolder data;
  Log::Capture capture;
  EXPECT_EQ(SingletonData<TuningSettings>::Instance(), nullptr);
  EXPECT_EQ(SingletonData<TuningSettings>::Instance(), nullptr);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(SingletonData, GoodFileLoadsOnceWithDefaultsForMissingFields) {
  DataFolder data;
  // A nested object may be partial too: inner gives weights but no depth, so depth has to stay 0.
  data.Write("settings/TuningSettings.json", R"({"lives": 5, "inner": {"weights": [1, 2]}})");
  Log::Capture capture;
  TuningSettings* settings = SingletonData<TuningSettings>::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->lives, 5);
  EXPECT_FLOAT_EQ(settings->gravity, -9.8f);
  EXPECT_EQ(settings->difficulties, std::vector<std::string>{"easy"});
  EXPECT_EQ(settings->inner.weights, (std::vector<float>{1, 2}));
  EXPECT_EQ(settings->inner.depth, 0);
  // Shared, and mutable for run-time counters.
  settings->lives = 4;
  // The same pointer, and 4 instead of the file's 5, prove that the second call did not read the
  // file again.
  EXPECT_EQ(SingletonData<TuningSettings>::Instance(), settings);
  EXPECT_EQ(SingletonData<TuningSettings>::Instance()->lives, 4);
  EXPECT_TRUE(capture.Lines().empty());
}

struct BadSettingsCase {
  const char* name;
  const char* text;
  // Starts with the path of the offending value, or with the parser's message when the text is not
  // JSON.
  const char* error; // after "<file>: "
};

class BadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadSettings, GiveNoInstanceAndOneErrorNamingFileAndField) {
  DataFolder data;
  data.Write("settings/TuningSettings.json", GetParam().text);
  Log::Capture capture;
  EXPECT_EQ(SingletonData<TuningSettings>::Instance(), nullptr);
  // Asking again must not log again: the comparison below allows exactly one error for both calls.
  EXPECT_EQ(SingletonData<TuningSettings>::Instance(), nullptr);
  EXPECT_EQ(capture.Errors(),
            std::vector<std::string>{data.Describe("settings/TuningSettings.json") + ": " + GetParam().error});
}

// The lambda turns each case's name into part of the test's name, so names must be unique and hold
// just letters and digits. In InvalidJson the stray brace is the 11th character of the text, hence
// column 11.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(BadSettingsCase{"WrongType", R"({"gravity": "down"})",
                                      "/gravity: expected a number, found \"down\""},
                      BadSettingsCase{"UnknownField", R"({"lives": 2, "livs": 3})", "/livs: unknown field"},
                      BadSettingsCase{"NestedUnknownField", R"({"inner": {"dept": 1}})", "/inner/dept: unknown field"},
                      BadSettingsCase{"NotAnObject", R"([1])", "/: expected an object, found a list of 1"},
                      BadSettingsCase{"InvalidJson", "{\"lives\": }",
                                      "not valid JSON: parse error at line 1, column 11: syntax error while parsing "
                                      "value - unexpected '}'; expected '[', '{', or a literal"}),
    [](const ::testing::TestParamInfo<BadSettingsCase>& info) { return info.param.name; });

TEST(SingletonData, ObjectReferenceInSettingsIsAnError) {
  DataFolder data;
  data.Write("settings/WiredSettings.json", R"({"target": "player"})");
  Log::Capture capture;
  EXPECT_EQ(SingletonData<WiredSettings>::Instance(), nullptr);
  EXPECT_EQ(capture.Errors(),
            std::vector<std::string>{data.Describe("settings/WiredSettings.json") +
                                     ": /target: object references are only allowed in scene and template files"});
}

TEST(SingletonData, EachRuntimeReadsItsOwnDataFolder) {
  DataFolder first;
  first.Write("settings/TuningSettings.json", R"({"lives": 1})");
  ASSERT_NE(SingletonData<TuningSettings>::Instance(), nullptr);
  EXPECT_EQ(SingletonData<TuningSettings>::Instance()->lives, 1);
  {
    // While second exists, lookups use its folder, which has no settings file. A cache shared
    // between runtimes would return first's record here.
    DataFolder second;
    EXPECT_EQ(SingletonData<TuningSettings>::Instance(), nullptr);
  }
  EXPECT_EQ(SingletonData<TuningSettings>::Instance()->lives, 1);
}

} // namespace
