// The phone's version views through a fake version source (the phone's answers), and the failure
// of their first use off the phone: one clear line, the error raised, and raised again later.

#include "device/AndroidVersion.h"
#include "device/AndroidHelper.h"

#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quarn::Common;

namespace {

// Stands in for the phone. Text returns the field's own name in angle brackets, so a test can see
// which field was asked for; Integer gives the chosen level for SDK_INT and 0 for other fields.
class FakeVersion final : public VersionSource {
public:
  explicit FakeVersion(int sdk, int* reads = nullptr) : _sdk(sdk), _reads(reads) {}
  std::string Text(std::string_view field) override { return "<" + std::string(field) + ">"; }
  int Integer(std::string_view field) override {
    // Counts integer reads of whatever field, when a counter was given.
    if (_reads) ++*_reads;
    return field == "SDK_INT" ? _sdk : 0;
  }

private:
  int _sdk;
  // Not owned and may be null. The counter must outlive the source, which is handed over to
  // AndroidVersion.
  int* _reads;
};

// The version source and the helper's remembered level are static and outlive a test. They are
// cleared before and after each one, so that neither a fake nor a level leaks into the next test.
class PhoneVersion : public ::testing::Test {
protected:
  void SetUp() override { AndroidHelper::Reset(); }
  void TearDown() override {
    AndroidVersion::SetSource(nullptr);
    AndroidHelper::Reset();
  }
};

struct LevelCase {
  int reported;
  int apiLevel;
  bool old;
};

class ApiLevels : public PhoneVersion, public ::testing::WithParamInterface<LevelCase> {};

// The source is set before the first ApiLevel call, because the helper remembers what it reads
// first. IsOldDevice then has to agree with the limited level, not the raw one.
TEST_P(ApiLevels, TheReportedLevelIsLimitedAndOldBelow26) {
  AndroidVersion::SetSource(std::make_unique<FakeVersion>(GetParam().reported));
  EXPECT_EQ(AndroidHelper::ApiLevel(), GetParam().apiLevel);
  EXPECT_EQ(AndroidHelper::IsOldDevice(), GetParam().old);
}

// Levels are held between 1 and 100: 0 and -7 become 1, 150 becomes 100, and 100 itself stays. The
// pair 25 and 26 sits on either side of the old-device limit.
INSTANTIATE_TEST_SUITE_P(Table, ApiLevels,
                         ::testing::Values(LevelCase{0, 1, true}, LevelCase{25, 25, true}, LevelCase{26, 26, false},
                                           LevelCase{150, 100, false}, LevelCase{-7, 1, true},
                                           LevelCase{100, 100, false}));

TEST_F(PhoneVersion, TheLevelIsReadOnceAndTheHandleLetGo) {
  int reads = 0;
  AndroidVersion::SetSource(std::make_unique<FakeVersion>(30, &reads));
  EXPECT_EQ(AndroidHelper::ApiLevel(), 30);
  EXPECT_FALSE(AndroidHelper::IsOldDevice());
  EXPECT_EQ(AndroidHelper::ApiLevel(), 30);
  // Three calls but one read: the later two, including the old-device check, are answered from the
  // remembered level.
  EXPECT_EQ(reads, 1);
  // Released after the first use: the next version read makes the platform's default handle.
  EXPECT_THROW(AndroidVersion::SDK_INT(), std::runtime_error);
}

// The fake's bracketed names show that each label is paired with its own field. PREVIEW_SDK_INT is
// 0 because the fake knows no other integer than SDK_INT.
TEST_F(PhoneVersion, AllVersionIsEightLabelledLinesWithoutATrailingBreak) {
  AndroidVersion::SetSource(std::make_unique<FakeVersion>(33));
  EXPECT_EQ(AndroidVersion::ALL_VERSION(), "BASE_OS: <BASE_OS>\n"
                                           "CODENAME: <CODENAME>\n"
                                           "INCREMENTAL: <INCREMENTAL>\n"
                                           "PREVIEW_SDK_INT: 0\n"
                                           "RELEASE: <RELEASE>\n"
                                           "SDK: <SDK>\n"
                                           "SDK_INT: 33\n"
                                           "SECURITY_PATCH: <SECURITY_PATCH>");
}

TEST_F(PhoneVersion, OffThePhoneTheFirstUseFailsWithOneLineAndLaterUsesFailAgainSilently) {
  // The device description is taken from the running machine, so the expected text fits whatever
  // desktop system the test runs on.
  const std::string expected = "AndroidHelper: android.os.Build$VERSION.SDK_INT cannot be read: the game runs on " +
                               Engine::DeviceInfo::Current().Describe() + ", not on Android";
  // No source is set here, so the platform's default one is used, and it fails off the phone. The
  // printed line and the exception must carry the same text, apart from the line break.
  testing::internal::CaptureStdout();
  std::string first;
  try {
    (void)AndroidHelper::ApiLevel();
  } catch (const std::runtime_error& error) {
    first = error.what();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected + "\n");
  EXPECT_EQ(first, expected);

  testing::internal::CaptureStdout();
  // The failure is remembered as well: this second use raises again, though through another
  // method, and prints nothing.
  EXPECT_THROW((void)AndroidHelper::IsOldDevice(), std::runtime_error);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the error is written once";
  EXPECT_THROW((void)AndroidVersion::ALL_VERSION(), std::runtime_error);
}

} // namespace
