/*
 * Tests the engine, its voices and its mixer by measuring rendered sound. Most tests use a
 * loopback engine with 8 sound slots: they start sounds on voices, call Render to move time
 * forward, and compare the RMS level with a reference taken earlier in the same test. Because gain
 * changes and stops fade over a few milliseconds, a short stretch is often rendered and dropped
 * before measuring. The tests at the end cover real-time outputs, an engine without a device, and
 * the mixer alone.
 */
#include "engine/audio/AudioEngine.h"

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using AudioTest::Rate;
using AudioTest::Rms;
using AudioTest::Tone;

namespace {

// OpenAL Soft picks its backend once per process: make it the null output before any test opens
// a device (ctest sets this too; this covers running the binary by hand).
const bool nullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

// Declares the log before the engine so that it also captures what the engine writes while opening
// and closing. Any error logged fails the test in TearDown.
class Loopback : public ::testing::Test {
protected:
  Log::Capture log;
  AudioEngine engine{AudioSettings{AudioOutput::Loopback, {}, Rate, 8}};

  void SetUp() override { ASSERT_TRUE(engine.Active()) << "the loopback device must open"; }
  void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << log.Errors().front(); }
  // Time passes for the sounds only through these calls, so the tests do not depend on the wall
  // clock.
  std::vector<float> Render(float seconds) { return engine.Render(static_cast<int>(seconds * Rate)); }
};

} // namespace

TEST_F(Loopback, APlayedClipIsHeardAndStopSilencesIt) {
  auto voice = engine.CreateVoice();
  voice.SetClip(Tone(1.0f));
  EXPECT_EQ(Rms(Render(0.05f)), 0.0f) << "nothing plays before Play";
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_GT(Rms(Render(0.1f)), 0.05f);
  // 0.1 s has been rendered; the bound is slightly lower to allow for the granularity of the
  // reported position.
  EXPECT_GT(voice.PlaybackTime(), 0.09f);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  Render(0.01f); // the mixer's short fade-out on stop
  EXPECT_EQ(Rms(Render(0.1f)), 0.0f);
  EXPECT_EQ(engine.PlayingCount(), 0);
}

TEST_F(Loopback, ShippedShotRendersAndPitchShortensIt) {
  auto shot = AudioClip::Load(CROPFIRE_DATA_DIR "/sounds/shot.wav");
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  auto voice = engine.CreateVoice();
  voice.SetClip(*shot);
  // Plays the shot from its start at the given pitch and returns the last frame that can be heard,
  // which stands for its sounding length.
  auto soundingFrames = [&](float pitch) {
    voice.SetPitch(pitch);
    voice.Play();
    const auto mix = Render(0.4f);
    EXPECT_GT(Rms(mix), 0.01f) << "pitch " << pitch;
    EXPECT_FALSE(voice.IsPlaying()) << "a 0.16 s shot ends within 0.4 s";
    return AudioTest::LastAudibleFrame(mix);
  };
  const long normal = soundingFrames(1.0f);
  const long raised = soundingFrames(1.5f);
  EXPECT_NEAR(normal, 0.16 * Rate, 0.01 * Rate);
  // At pitch 1.5 the clip runs 1.5 times as fast, so it lasts 1 / 1.5 = 0.667 of its normal
  // length.
  EXPECT_NEAR(static_cast<double>(raised) / normal, 1.0 / 1.5, 0.05);
}

TEST_F(Loopback, MasterVolumeParameterScalesTheMix) {
  auto voice = engine.CreateVoice();
  voice.SetClip(Tone(2.0f));
  voice.SetLoop(true);
  voice.Play();
  const float full = Rms(Render(0.1f));
  ASSERT_GT(full, 0.05f);

  // The parameter is in decibels: 10^(-6.0206 / 20) = 0.5, so the level should halve.
  ASSERT_TRUE(engine.Mixer().SetFloat("MasterVolume", -6.0206f));
  Render(0.05f); // gain changes glide over a few milliseconds
  EXPECT_NEAR(Rms(Render(0.1f)) / full, 0.5f, 0.03f);

  ASSERT_TRUE(engine.Mixer().SetFloat("MasterVolume", -80.0f));
  Render(0.05f);
  EXPECT_LT(Rms(Render(0.1f)), 1e-6f);
  EXPECT_TRUE(voice.IsPlaying()) << "muting does not stop sounds";

  // Back at 0 dB the same loop must return to its first level, which shows that muting changed the
  // gain and not the sound itself.
  ASSERT_TRUE(engine.Mixer().SetFloat("MasterVolume", 0.0f));
  Render(0.05f);
  EXPECT_NEAR(Rms(Render(0.1f)) / full, 1.0f, 0.03f);
}

TEST_F(Loopback, OneShotsOverlapAndPlayRestarts) {
  auto clip = Tone(0.5f, 0.2f);
  auto single = engine.CreateVoice();
  single.PlayOneShot(clip);
  // The level of a single one-shot, used as the measure for two at once.
  const float one = Rms(Render(0.1f));
  single.Stop();
  Render(0.1f);

  auto voice = engine.CreateVoice();
  voice.PlayOneShot(clip);
  voice.PlayOneShot(clip);
  EXPECT_EQ(engine.PlayingCount(), 2);
  // Both were started with no rendering in between, so they run in step and their amplitudes add
  // to exactly twice one.
  EXPECT_NEAR(Rms(Render(0.1f)) / one, 2.0f, 0.05f) << "two in-phase one-shots add up";
  voice.Stop();

  voice.SetClip(clip);
  voice.Play();
  voice.Play();
  EXPECT_EQ(engine.PlayingCount(), 1) << "Play restarts the main sound instead of adding one";
}

TEST_F(Loopback, OneShotVolumeScalesAndFollowsTheVoice) {
  auto clip = Tone(1.0f);
  auto reference = engine.CreateVoice();
  reference.PlayOneShot(clip);
  const float full = Rms(Render(0.1f));
  reference.Stop();
  Render(0.05f);

  auto voice = engine.CreateVoice();
  voice.PlayOneShot(clip, 0.5f);
  EXPECT_NEAR(Rms(Render(0.1f)) / full, 0.5f, 0.03f);
  // The voice's volume also reaches a one-shot that is already playing and multiplies with its
  // own: 0.5 * 0.5 = 0.25.
  voice.SetVolume(0.5f);
  Render(0.05f);
  EXPECT_NEAR(Rms(Render(0.1f)) / full, 0.25f, 0.03f);
}

TEST_F(Loopback, FinishedSoundsFreeTheirSlotsAndLoopsKeepGoing) {
  auto clip = Tone(0.1f);
  auto once = engine.CreateVoice();
  once.SetClip(clip);
  once.Play();
  auto looping = engine.CreateVoice();
  looping.SetClip(clip);
  looping.SetLoop(true);
  looping.Play();
  // 0.35 s outlasts the 0.1 s clip, so the plain voice has ended while the loop is in its fourth
  // pass.
  const auto mix = Render(0.35f);
  engine.Update();
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_EQ(engine.PlayingCount(), 1);
  // The last 2000 values are 1000 stereo frames, well after the first pass ended.
  EXPECT_GT(Rms(std::span(mix).subspan(mix.size() - 2000)), 0.05f) << "the loop still sounds at the end";
}

TEST_F(Loopback, AFullPoolCutsTheOldestOneShotButNeverAMainSound) {
  auto clip = Tone(1.0f);
  std::vector<AudioVoice> mains;
  // Six main sounds leave two of the 8 slots free.
  for (int i = 0; i < 6; ++i) {
    mains.push_back(engine.CreateVoice());
    mains.back().SetClip(clip);
    mains.back().Play();
  }
  auto shooter = engine.CreateVoice();
  // The first two one-shots take the free slots, and each of the other three replaces the oldest
  // one-shot, so the count stays at 8.
  for (int i = 0; i < 5; ++i) shooter.PlayOneShot(clip);
  EXPECT_EQ(engine.PlayingCount(), 8);
  for (const auto& voice : mains) EXPECT_TRUE(voice.IsPlaying());

  // The first two of these main sounds push out the two remaining one-shots. All 8 slots then hold
  // main sounds, so the third finds nothing it may cut and is refused with a log message.
  for (int i = 0; i < 3; ++i) {
    mains.push_back(engine.CreateVoice());
    mains.back().SetClip(clip);
    mains.back().Play();
  }
  EXPECT_FALSE(shooter.IsPlaying()) << "main sounds take the slots of one-shots";
  EXPECT_TRUE(mains[7].IsPlaying());
  EXPECT_FALSE(mains[8].IsPlaying()) << "no slot is left for a ninth main sound";
  EXPECT_TRUE(log.Contains("sound slots are busy"));
}

TEST_F(Loopback, DestroyingAVoiceStopsItsSounds) {
  {
    auto voice = engine.CreateVoice();
    voice.SetClip(Tone(1.0f));
    voice.SetLoop(true);
    voice.Play();
    voice.PlayOneShot(Tone(1.0f));
    // The sounds now belong to the new object. The old one must report nothing playing, and its
    // destructor must not stop what was moved away.
    AudioVoice moved = std::move(voice);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(moved.IsPlaying()) << "moving keeps the sound";
    EXPECT_EQ(engine.PlayingCount(), 2);
  }
  // Leaving the scope destroyed the voice, which must stop both its loop and its one-shot.
  EXPECT_EQ(engine.PlayingCount(), 0);
}

TEST_F(Loopback, SpatialVoicesFadeWithDistanceAndPan) {
  auto clip = Tone(1.0f);
  // Plays the clip on a fresh spatial voice at the position and returns the level of one channel,
  // 0 for left and 1 for right. Callers pass -1 where the side does not matter.
  auto measure = [&](glm::vec3 position, int channel) {
    auto voice = engine.CreateVoice();
    voice.SetSpatial(true);
    voice.SetPosition(position);
    voice.SetClip(clip);
    voice.Play();
    const float level = Rms(Render(0.1f), channel);
    voice.Stop();
    // Renders out the fade after Stop so that it does not leak into the next measurement.
    Render(0.02f);
    return level;
  };
  engine.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  const float near = measure({0, 0, 1}, -1);
  const float far = measure({0, 0, 10}, -1);
  // The level follows 1 / distance, so 10 units away gives a tenth of the level at 1 unit.
  EXPECT_NEAR(far / near, 0.1f, 0.02f) << "inverse distance beyond the 1 m minimum";

  EXPECT_GT(measure({5, 0, 0}, 1), 2.0f * measure({5, 0, 0}, 0)) << "+X is to the right of a listener facing +Z";
  engine.SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  EXPECT_GT(measure({5, 0, 0}, 0), 2.0f * measure({5, 0, 0}, 1)) << "turned around, +X is on the left";

  engine.SetListener({0, 0, 10});
  // The source is 1 unit from the moved listener, as in the first measurement, though it is 11
  // units from the origin.
  EXPECT_NEAR(measure({0, 0, 11}, -1) / near, 1.0f, 0.05f) << "distance is measured from the listener";
  EXPECT_EQ(engine.ListenerPosition(), glm::vec3(0, 0, 10));
}

TEST_F(Loopback, FlatVoicesIgnorePosition) {
  auto clip = Tone(1.0f);
  auto voice = engine.CreateVoice();
  voice.SetClip(clip);
  voice.Play();
  const float here = Rms(Render(0.1f));
  voice.SetPosition({100, 0, 0});
  // Drops the stretch in which a gain change would still be gliding, so the next render shows the
  // settled level.
  Render(0.05f);
  const auto mix = Render(0.1f);
  EXPECT_NEAR(Rms(mix) / here, 1.0f, 0.02f);
  EXPECT_NEAR(Rms(mix, 0), Rms(mix, 1), 1e-4f) << "centred";
}

TEST_F(Loopback, AClipOutlivingTheEngineAndAVoiceOutlivingItAreSafe) {
  auto clip = Tone(0.2f);
  auto orphan = std::make_unique<AudioVoice>();
  {
    // This engine ends with the inner scope, while the clip it preloaded and the voice it created
    // live on.
    AudioEngine other{AudioSettings{AudioOutput::Loopback, {}, Rate, 2}};
    ASSERT_TRUE(other.Preload(clip));
    *orphan = other.CreateVoice();
    orphan->SetClip(clip);
    orphan->Play();
    EXPECT_TRUE(orphan->IsPlaying());
  }
  // With its engine gone the voice must ignore Play but still keep its settings. Resetting it
  // below also runs its destructor after the engine's.
  orphan->Play();
  orphan->SetVolume(0.3f);
  EXPECT_FALSE(orphan->IsPlaying());
  EXPECT_FLOAT_EQ(orphan->Volume(), 0.3f);
  orphan.reset();

  // The first engine is still fine after the other one closed.
  auto voice = engine.CreateVoice();
  // The same clip was already loaded by the closed engine, so this also checks that nothing left
  // over from that engine stops it from playing here.
  voice.SetClip(clip);
  voice.Play();
  EXPECT_GT(Rms(Render(0.1f)), 0.05f);
}

TEST(AudioDevice, RealTimeOutputsOpenAndPlay) {
  // setenv was called without overwriting, so a driver already chosen in the environment is kept.
  // The flag only says that the call succeeded.
  ASSERT_TRUE(nullDriver);
  auto clip = AudioClip::Load(CROPFIRE_DATA_DIR "/sounds/explosion.wav");
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  // With ALSOFT_DRIVERS=null the default device is the null output too.
  for (const AudioOutput output : {AudioOutput::Device, AudioOutput::Null}) {
    // A new log and engine for each output keep the messages of one pass out of the checks of the
    // next.
    Log::Capture log;
    AudioEngine engine{AudioSettings{output, {}, Rate, 8}};
    ASSERT_TRUE(engine.Active()) << "the null output must open";
    EXPECT_EQ(engine.Output(), output);
    EXPECT_GT(engine.SampleRate(), 0);
    EXPECT_TRUE(log.Contains("Audio: playing through"));
    auto voice = engine.CreateVoice();
    voice.SetClip(*clip);
    voice.SetSpatial(true);
    voice.SetPosition({2, 0, 0});
    voice.Play();
    voice.PlayOneShot(*clip, 0.5f);
    EXPECT_TRUE(voice.IsPlaying());
    // The main sound and the one-shot each take a slot, even on the same voice.
    EXPECT_EQ(engine.PlayingCount(), 2);
    engine.Update();
    engine.Mixer().SetFloat("MasterVolume", -10.0f);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  }
}

// One way to end up without sound, with the single line the engine must log for it.
struct NoSoundCase {
  const char* label;
  AudioSettings settings;
  const char* line;
};

TEST(AudioNoDevice, EveryCallIsANoOpAndOneLineSaysSo) {
  const std::vector<NoSoundCase> cases = {
      {"asked for none", {AudioOutput::None, {}, Rate, 8}, "Audio: sound is off (no audio device)"},
      {"device fails to open",
       {AudioOutput::Device, "no such sound card", Rate, 8},
       "Audio: no sound device could be opened; sound is off"},
  };
  for (const auto& c : cases) {
    // The capture must exist before the engine, because the line is logged while the engine is
    // being constructed.
    Log::Capture log;
    AudioEngine engine(c.settings);
    auto clip = Tone(0.5f);
    EXPECT_FALSE(engine.Active()) << c.label;
    EXPECT_EQ(engine.Output(), AudioOutput::None) << c.label;
    // Preload reports failure, as there is no device to put the clip on.
    EXPECT_FALSE(engine.Preload(clip));
    engine.SetListener({1, 2, 3});
    auto voice = engine.CreateVoice();
    voice.SetClip(clip);
    voice.SetVolume(0.5f);
    voice.SetSpatial(true);
    voice.Play();
    voice.PlayOneShot(clip);
    EXPECT_FALSE(voice.IsPlaying()) << c.label;
    EXPECT_EQ(voice.PlaybackTime(), 0.0f);
    voice.Stop();
    engine.Update();
    EXPECT_EQ(engine.PlayingCount(), 0);
    // Render still returns a buffer of the full size: 64 stereo frames are 128 zeros, so callers
    // need no special case.
    EXPECT_EQ(engine.Render(64), std::vector<float>(128, 0.0f));
    EXPECT_TRUE(engine.Mixer().SetFloat("MasterVolume", -80.0f));
    float stored = 1.0f;
    EXPECT_TRUE(engine.Mixer().GetFloat("MasterVolume", stored));
    EXPECT_EQ(stored, -80.0f) << "the mixer keeps values with sound off";
    EXPECT_FLOAT_EQ(voice.Volume(), 0.5f);
    // One line in total, so none of the calls above may add a warning of its own.
    EXPECT_EQ(log.Lines().size(), 1u) << c.label;
    EXPECT_EQ(log.Infos(), std::vector<std::string>{c.line}) << c.label;
  }
}

TEST(AudioMixer, MasterVolumeInDecibels) {
  AudioMixer mixer;
  float value = 1.0f;
  ASSERT_TRUE(mixer.GetFloat(AudioMixer::MasterVolume, value));
  EXPECT_EQ(value, 0.0f) << "full volume by default";
  EXPECT_FLOAT_EQ(mixer.MasterGain(), 1.0f);
  struct Case {
    float decibels;
    float stored;
    float gain;
  };
  // Gain is 10^(dB / 20), so -20 dB gives 0.1. Values below -80 are stored as -80, where the gain
  // is taken as zero, while values above 0 dB are accepted and amplify: 6.0206 gives 2.
  for (const Case c : {Case{-6.0206f, -6.0206f, 0.5f}, Case{-20.0f, -20.0f, 0.1f}, Case{-80.0f, -80.0f, 0.0f},
                       Case{-200.0f, -80.0f, 0.0f}, Case{6.0206f, 6.0206f, 2.0f}}) {
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.decibels));
    mixer.GetFloat("MasterVolume", value);
    EXPECT_FLOAT_EQ(value, c.stored);
    EXPECT_NEAR(mixer.MasterGain(), c.gain, 1e-4f) << c.decibels << " dB";
  }
  // A parameter name the mixer does not know is refused for both writing and reading.
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
}
