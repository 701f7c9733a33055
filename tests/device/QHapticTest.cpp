/*
 * Checks that haptic requests turn into the right pulses and that the vibration switch turns them
 * on and off. A request goes from QHaptic through the tuned strengths and a minimum interval to
 * the engine's haptics, where a recorder keeps duration and amplitude for the assertions. The time
 * of the last request is shared static state, so cases that need a fresh start call ResetLastTime
 * first. Frames move game time on, and they also let the switch apply its stored preference.
 */
#include "DeviceFixture.h"

#include "core/HapticSettings.h"
#include "device/DeviceTypes.h"
#include "device/QHaptic.h"
#include "device/VibrationSwitcher.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/Time.h"

using Quarn::Common::QHaptic;

namespace {

// Replaces the shipped strengths with known numbers so the tests can state exact results. Tests on
// the shipped values use the plain fixture instead.
class Haptic : public DeviceTest::DeviceFixture {
protected:
  Haptic() {
    auto settings = std::make_shared<Quarn::Core::HapticSettings>();
    // Amplitudes are on a scale of 0 to 255 and reach the recorder as fractions: 51 / 255 = 0.2,
    // 102 / 255 = 0.4, 255 / 255 = 1.
    settings->lightDuration = 10;
    settings->lightAmplitude = 51;
    settings->mediumDuration = 20;
    settings->mediumAmplitude = 102;
    settings->heavyDuration = 40;
    settings->heavyAmplitude = 255;
    Engine::ResourceStore::Of(runtime).SetSingleton(settings);
  }
};

TEST_F(Haptic, TheFacilityIsReachableAndRecordsHeadless) {
  ASSERT_NE(Engine::HapticsSystem::CurrentHaptics(), nullptr);
  // Recorder() dereferences this pointer, so the test has to stop here if it is null.
  ASSERT_NE(Engine::HapticsSystem::CurrentRecorder(), nullptr);
  QHaptic::HapticHard();
  ASSERT_EQ(Recorder().Pulses().size(), 1u);
  EXPECT_EQ(Recorder().Pulses()[0].durationMs, 40);
  EXPECT_FLOAT_EQ(Recorder().Pulses()[0].amplitude, 1.0f);
}

TEST_F(Haptic, StrengthsComeFromTheSettingsOnThePhonesScale) {
  struct Case {
    void (*call)();
    int duration;
    float amplitude;
  };
  for (const Case& c : {Case{&QHaptic::HapticLight, 10, 0.2f}, Case{&QHaptic::HapticMedium, 20, 0.4f},
                        Case{&QHaptic::HapticHard, 40, 1.0f}}) {
    Recorder().Clear();
    // No frame runs between the cases, so without the reset the second and third requests would
    // fall inside the interval and record nothing.
    QHaptic::ResetLastTime();
    c.call();
    ASSERT_EQ(Recorder().Pulses().size(), 1u);
    EXPECT_EQ(Recorder().Pulses()[0].durationMs, c.duration);
    EXPECT_NEAR(Recorder().Pulses()[0].amplitude, c.amplitude, 1e-6);
  }
}

// The records' defaults are all zero; the shipped file tunes them: short taps for light and medium
// (hits, pick-ups), a longer full one for heavy (a kill, a win).
using ShippedHaptics = DeviceTest::DeviceFixture;

// Takes the expected values from the loaded settings, so retuning the file keeps this test green
// as long as the limits hold: durations above 0, amplitudes from 1 to 255, light and medium at
// most 40 ms, heavy longer than medium and no weaker.
TEST_F(ShippedHaptics, TheShippedFileVibratesShortForLightAndMediumAndLongerForHeavy) {
  const auto* settings = Quarn::Core::HapticSettings::Instance();
  ASSERT_NE(settings, nullptr);
  struct Case {
    const char* name;
    void (*call)();
    int duration;
    int amplitude;
  };
  const Case cases[] = {{"light", &QHaptic::HapticLight, settings->lightDuration, settings->lightAmplitude},
                        {"medium", &QHaptic::HapticMedium, settings->mediumDuration, settings->mediumAmplitude},
                        {"heavy", &QHaptic::HapticHard, settings->heavyDuration, settings->heavyAmplitude}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.duration, 0);
    EXPECT_GT(c.amplitude, 0);
    EXPECT_LE(c.amplitude, 255);
    Recorder().Clear();
    QHaptic::ResetLastTime();
    c.call();
    ASSERT_EQ(Recorder().Pulses().size(), 1u);
    EXPECT_EQ(Recorder().Pulses()[0].durationMs, c.duration);
    EXPECT_GT(Recorder().Pulses()[0].amplitude, 0.0f);
  }
  EXPECT_LE(settings->lightDuration, 40) << "a tap";
  EXPECT_LE(settings->mediumDuration, 40) << "a tap";
  EXPECT_GT(settings->heavyDuration, settings->mediumDuration);
  EXPECT_GE(settings->heavyAmplitude, settings->mediumAmplitude);
}

// Each case sends two requests with a gap between them. The reset makes the first one pass
// whatever the previous case left behind, so the count depends on the gap alone. The last case,
// 0.25 s or 15 frames, stays just under the limit.
TEST_F(Haptic, RequestsCloserThanThreeTenthsOfASecondAreDropped) {
  struct Case {
    double gap;
    std::size_t pulses;
  };
  // 0.1 s apart: once; 0.31 s apart: twice (in whole frames at 60 a second: 6 and 19 frames).
  for (const Case& c : {Case{0.1, 1}, Case{0.31667, 2}, Case{0.25, 1}}) {
    Recorder().Clear();
    QHaptic::ResetLastTime();
    QHaptic::HapticHard();
    RunFor(c.gap);
    QHaptic::HapticHard();
    EXPECT_EQ(Recorder().Pulses().size(), c.pulses) << "gap " << c.gap;
  }
}

// Five more requests come within 5/60 s of the first and are dropped. The second that follows is
// far longer than the interval, so a request kept for later would show up as another pulse.
TEST_F(Haptic, DroppedRequestsAreNotQueued) {
  QHaptic::HapticHard();
  for (int i = 0; i < 5; ++i) {
    runtime.Frame();
    QHaptic::HapticHard();
  }
  RunFor(1.0);
  EXPECT_EQ(Recorder().Pulses().size(), 1u);
}

// The interval is measured in scaled time: 30 frames at scale 0 add nothing to it, so 29 of the 30
// requests are dropped. After the scale returns to 1, 21 frames give 0.35 s, enough for the next
// request.
TEST_F(Haptic, WhileTimeStandsStillOneGetsThroughUntilTimeMovesOn) {
  runtime.Frame();
  Engine::Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) {
    QHaptic::HapticHard();
    runtime.Frame();
  }
  EXPECT_EQ(Recorder().Pulses().size(), 1u);
  Engine::Time::SetTimeScale(1);
  RunFor(0.35);
  QHaptic::HapticHard();
  EXPECT_EQ(Recorder().Pulses().size(), 2u);
}

// The three requests share one frame, so the reset is the sole reason the last one passes.
TEST_F(Haptic, ResetLastTimeLetsTheNextRequestThrough) {
  QHaptic::HapticHard();
  QHaptic::HapticHard();
  EXPECT_EQ(Recorder().Pulses().size(), 1u);
  QHaptic::ResetLastTime();
  QHaptic::HapticHard();
  EXPECT_EQ(Recorder().Pulses().size(), 2u);
}

// Follows the stored value, the facility's enabled flag and the cross through two clicks. The
// three must change together: 1, enabled and shown after the first click, then 0, disabled and
// hidden after the second.
TEST_F(Haptic, VibrationSwitchFreshInstallIsOffAndOnePressTurnsItOn) {
  auto& cross = scene.CreateObject("cross");
  Engine::GameObject& button = Button();
  scene.BeginBatch(); // as a scene load: fields are set before Awake
  auto& switcher = scene.CreateObject("switch").AddComponent<Quarn::Common::VibrationSwitcher>();
  switcher.cross = Engine::Ref<Engine::GameObject>(&cross);
  switcher.vibrationButton = Engine::Ref<Engine::GameObject>(&button);
  scene.EndBatch(true);
  EXPECT_FALSE(cross.ActiveSelf()) << "fresh install: cross hidden";
  runtime.Frame(); // first frame: the facility follows the stored value
  Engine::Haptics& haptics = *Engine::HapticsSystem::CurrentHaptics();
  EXPECT_FALSE(haptics.Enabled());
  QHaptic::HapticHard();
  EXPECT_TRUE(Recorder().Pulses().empty()) << "the switch is off on a fresh install";

  ClickButton();
  EXPECT_EQ(*db->Preferences().GetFloat("Vibration"), 1.0f);
  EXPECT_TRUE(haptics.Enabled());
  EXPECT_TRUE(cross.ActiveSelf());
  // Keeps the earlier request, made while the switch was off, from having any say in whether this
  // one passes.
  QHaptic::ResetLastTime();
  QHaptic::HapticHard();
  EXPECT_EQ(Recorder().Pulses().size(), 1u);

  ClickButton();
  EXPECT_EQ(*db->Preferences().GetFloat("Vibration"), 0.0f);
  EXPECT_FALSE(haptics.Enabled());
  EXPECT_FALSE(cross.ActiveSelf());
}

// The button outlives the switch here. If the click still reached the destroyed switch, the
// preference would become 1, as it does on the first click of a fresh install.
TEST_F(Haptic, ADestroyedSwitchIgnoresClicksOnItsButton) {
  Engine::GameObject& button = Button();
  scene.BeginBatch();
  auto& switcher = scene.CreateObject("switch").AddComponent<Quarn::Common::VibrationSwitcher>();
  switcher.vibrationButton = Engine::Ref<Engine::GameObject>(&button);
  scene.EndBatch(true);
  Engine::Destroy(switcher.GetGameObject());
  // Lets the destruction take effect before the click is sent.
  runtime.Frame();
  ClickButton();
  EXPECT_EQ(*db->Preferences().GetFloat("Vibration"), 0.0f);
}

TEST_F(Haptic, ASwitchWhoseButtonObjectHasNoButtonSaysSo) {
  Quarn::Common::RegisterDeviceTypes(); // the message names the registered class
  Engine::GameObject& plain = scene.CreateObject("plain");
  // The capture has to be in place before EndBatch, because the switch checks its button when the
  // batch wakes it.
  Engine::Log::Capture capture;
  scene.BeginBatch();
  auto& switcher = scene.CreateObject("switch").AddComponent<Quarn::Common::VibrationSwitcher>();
  switcher.vibrationButton = Engine::Ref<Engine::GameObject>(&plain);
  scene.EndBatch(true);
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"VibrationSwitcher on 'switch': vibrationButton: expected an "
                                                        "object with a UI button, found 'plain' without one"}));
}

// The switch has neither a cross nor a button, so both may be left unset.
TEST_F(Haptic, StoredVibrationSurvivesIntoTheNextScene) {
  ASSERT_TRUE(db->Preferences().SetFloat("Vibration", 1.0f).Ok());
  scene.CreateObject("switch").AddComponent<Quarn::Common::VibrationSwitcher>();
  // Turned off after the switch exists, so finding it on below proves that the first frame applied
  // the stored 1.
  Engine::HapticsSystem::CurrentHaptics()->SetEnabled(false);
  runtime.Frame();
  EXPECT_TRUE(Engine::HapticsSystem::CurrentHaptics()->Enabled());
}

} // namespace
