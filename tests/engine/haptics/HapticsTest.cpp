/*
 * Vibration requests go to a recording backend with a hand-set clock, so tests can compare exact
 * pulses. A pulse is stamped with the value of now at the moment of the call, so now must be set
 * first. The last two tests run without a backend and with whatever device the machine offers.
 */
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticRecorder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class HapticsWithRecorder : public ::testing::Test {
protected:
  double now = 0.0;
  HapticRecorder* recorder = nullptr;
  // Must stay below recorder: Make() sets that pointer while haptics is being initialized, and a
  // later initializer would reset it to null.
  Haptics haptics = Make();

  Haptics Make() {
    auto owned = std::make_unique<HapticRecorder>();
    // Taken before the move, which leaves owned empty; Haptics owns the recorder from then on.
    recorder = owned.get();
    return Haptics(std::move(owned), [this] { return now; });
  }
};

} // namespace

TEST_F(HapticsWithRecorder, RecordsEachVibrationWithItsTime) {
  haptics.Vibrate(40, 0.3f);
  now = 0.25;
  haptics.Vibrate(80, 1.0f);
  now = 0.26;
  haptics.Vibrate(10, 1.0f);
  const std::vector<HapticPulse> expected = {{0.0, 40, 0.3f}, {0.25, 80, 1.0f}, {0.26, 10, 1.0f}};
  EXPECT_EQ(recorder->Pulses(), expected) << "the facility plays every request; rate limits are the caller's";
}

TEST_F(HapticsWithRecorder, TheSwitchSuppressesVibrations) {
  haptics.SetEnabled(false);
  haptics.Vibrate(40, 0.5f);
  EXPECT_TRUE(recorder->Pulses().empty());
  haptics.SetEnabled(true);
  now = 1.0;
  haptics.Vibrate(40, 0.5f);
  ASSERT_EQ(recorder->Pulses().size(), 1u);
  EXPECT_EQ(recorder->Pulses()[0].time, 1.0) << "nothing was queued while off";
}

TEST_F(HapticsWithRecorder, ClampsAmplitudeAndIgnoresEmptyDurations) {
  haptics.Vibrate(0, 1.0f);
  haptics.Vibrate(-5, 1.0f);
  haptics.Vibrate(20, 3.0f);
  haptics.Vibrate(20, -1.0f);
  // Durations 0 and -5 leave no pulse, but amplitude -1 still leaves one, raised to 0, and 3 is
  // cut to 1.
  const std::vector<HapticPulse> expected = {{0.0, 20, 1.0f}, {0.0, 20, 0.0f}};
  EXPECT_EQ(recorder->Pulses(), expected);
}

TEST(Haptics, WithoutABackendVibrationsGoNowhere) {
  Haptics haptics;
  EXPECT_EQ(haptics.Backend(), nullptr);
  haptics.Vibrate(40, 1.0f);
  // The switch is independent of the backend.
  EXPECT_TRUE(haptics.Enabled());
}

TEST(Haptics, OpeningTheDeviceSaysWhatItFound) {
  Log::Capture log;
  Haptics haptics = Haptics::OpenDevice();
  // One line is logged with or without a device, so the test holds on both kinds of machine.
  ASSERT_EQ(log.Infos().size(), 1u);
  if (haptics.Backend()) {
    EXPECT_TRUE(log.Contains("Haptics: vibrating through SDL: "));
  } else {
    EXPECT_EQ(log.Infos()[0], "Haptics: no device vibrates; vibrations are off");
  }
  haptics.Vibrate(10, 0.1f); // must be harmless either way
  EXPECT_TRUE(log.Errors().empty());
}
