/*
 * Tests sound by rendering the mix into memory and by reading the state of audio sources. The mute
 * switch is followed from a click through the stored preference to the mixer and the loudness of
 * the result. SoundPresetPlayer prepares its source on the first frame, so its tests set the
 * fields, run a frame and then call Play or Stop. Pitch steps and fades depend on game time, which
 * the tests move on in whole frames.
 */
#include "DeviceFixture.h"

#include "core/CommonGameplayFacade.h"
#include "device/AudioManager.h"
#include "device/SoundPitcher.h"
#include "device/SoundPresetPlayer.h"
#include "device/SoundSwitcher.h"
#include "utilities/QMath.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ResourceStore.h"

#include <cmath>
#include <stdexcept>

using namespace Quarn::Common;

namespace {

// Loudness as the root of the mean square, since positive and negative samples would cancel in a
// plain mean: {0.5, -0.5} gives 0.5. An empty mix counts as silence and avoids a division by zero.
float Rms(const std::vector<float>& mix) {
  double sum = 0;
  for (float v : mix) sum += static_cast<double>(v) * v;
  return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

class Sound : public DeviceTest::DeviceFixture {
protected:
  // A failed load is reported as a test failure and yields null; the test itself carries on.
  Engine::AudioClipPtr Clip(const std::string& path) {
    auto clip = Engine::ResourceStore::Of(runtime).Load<Engine::AudioClip>(path);
    EXPECT_TRUE(clip.Ok()) << clip.Error();
    return clip.Ok() ? clip.Value() : nullptr;
  }
  Engine::AssetRef<Engine::AudioClip> ClipRef(const std::string& path) { return {path, Clip(path)}; }

  // A player on an object with a source that does not play by itself.
  SoundPresetPlayer& Player() {
    auto& object = scene.CreateObject("player");
    object.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    return object.AddComponent<SoundPresetPlayer>();
  }
  // The mix of the next `seconds`.
  std::vector<float> Render(float seconds) { return Audio().Render(static_cast<int>(seconds * Audio().SampleRate())); }
};

// Measures the same shot at full volume and muted, so the silence cannot come from a missing clip.
// Muted is -80 and audible is 0, in both the preference and the mixer.
TEST_F(Sound, OneShotThroughTheSharedSourceIsHeardAndTheMuteSwitchSilencesIt) {
  auto& object = scene.CreateObject("audio");
  object.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& manager = object.AddComponent<AudioManager>();
  EXPECT_EQ(Quarn::Core::CommonGameplayFacade::_audioManager(), &manager);
  auto& cross = scene.CreateObject("cross");
  Engine::GameObject& button = Button();
  scene.BeginBatch(); // as a scene load: fields are set before Awake
  auto& switcher = scene.CreateObject("switch").AddComponent<SoundSwitcher>();
  switcher.cross = Engine::Ref<Engine::GameObject>(&cross);
  switcher.audioButton = Engine::Ref<Engine::GameObject>(&button);
  scene.EndBatch(true);
  EXPECT_FALSE(cross.ActiveSelf()) << "fresh install: sound on, cross hidden";
  runtime.Frame();

  manager.PlayOneShot(Clip("sounds/shot.wav"), 1.0f);
  EXPECT_GT(Rms(Render(0.2f)), 0.01f);

  ClickButton();
  EXPECT_EQ(*db->Preferences().GetFloat("MasterVolume"), -80.0f);
  // Starts at a value that neither state uses, so the comparison shows that GetFloat really wrote
  // to it.
  float master = 1;
  ASSERT_TRUE(Audio().Mixer().GetFloat("MasterVolume", master));
  EXPECT_EQ(master, -80.0f);
  EXPECT_TRUE(cross.ActiveSelf());
  manager.PlayOneShot(Clip("sounds/shot.wav"), 1.0f);
  EXPECT_LT(Rms(Render(0.2f)), 1e-5f);

  ClickButton();
  EXPECT_EQ(*db->Preferences().GetFloat("MasterVolume"), 0.0f);
  ASSERT_TRUE(Audio().Mixer().GetFloat("MasterVolume", master));
  EXPECT_EQ(master, 0.0f);
  EXPECT_FALSE(cross.ActiveSelf());
}

// The switch gets its cross after it is added and has no button. One frame must still bring the
// stored -80 into the mixer and show the cross.
TEST_F(Sound, AStoredMuteTakesEffectOnTheSwitchersFirstFrame) {
  ASSERT_TRUE(db->Preferences().SetFloat("MasterVolume", -80.0f).Ok());
  auto& cross = scene.CreateObject("cross");
  auto& switcher = scene.CreateObject("switch").AddComponent<SoundSwitcher>();
  switcher.cross = Engine::Ref<Engine::GameObject>(&cross);
  runtime.Frame();
  float master = 0;
  ASSERT_TRUE(Audio().Mixer().GetFloat("MasterVolume", master));
  EXPECT_EQ(master, -80.0f);
  EXPECT_TRUE(cross.ActiveSelf());
}

// Six plays 0.3 s apart stay within the cooldown of 1 s. The offset grows by 0.05 for each repeat
// and stops after three steps, at 3 x 0.05 = 0.15. The last pause is 0.3 + 1.5 = 1.8 s, past the
// cooldown, so the offset returns to 0.
TEST_F(Sound, QuickRepeatsRaiseThePitchUntilTheCapAndAGapResetsIt) {
  auto& player = Player();
  player.clips = {ClipRef("sounds/coin.wav")};
  player.pitchGrow = 0.05f;
  player.pitchResetCooldown = 1;
  player.maxPitchIncreasesCount = 3;
  runtime.Frame();
  RunFor(2.0); // the first frame's preparation lies far behind
  std::vector<float> offsets;
  for (int i = 0; i < 6; ++i) {
    player.Play();
    offsets.push_back(player.Source()->Pitch() - 1.0f);
    RunFor(0.3);
  }
  const std::vector<float> expected = {0, 0.05f, 0.10f, 0.15f, 0.15f, 0.15f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(offsets[i], expected[i], 1e-5) << "play " << i;
  RunFor(1.5);
  player.Play();
  EXPECT_NEAR(player.Source()->Pitch(), 1.0f, 1e-5) << "a long gap starts again from no offset";
}

// With clips listed, preparation takes over the source: it clears the flag before the source can
// start and assigns a clip. The list has one entry, so the pick is certain.
TEST_F(Sound, FirstFramePreparationClearsPlayOnAwakeSoNothingPlaysUnasked) {
  auto& object = scene.CreateObject("player");
  auto& source = object.AddComponent<Engine::AudioSource>(); // play-on-awake set
  auto& player = object.AddComponent<SoundPresetPlayer>();
  player.clips = {ClipRef("sounds/coin.wav")};
  runtime.Frame();
  EXPECT_FALSE(source.PlayOnAwake());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), player.clips[0].Shared());
}

// The counterpart of the test above: with no clips to prepare, the source keeps its own clip and
// its flag, and starts by itself.
TEST_F(Sound, WithoutClipsAPlayOnAwakeSourceStillPlays) {
  auto& object = scene.CreateObject("player");
  auto& source = object.AddComponent<Engine::AudioSource>();
  source.SetClip(Clip("sounds/chainsaw_loop.wav"));
  object.AddComponent<SoundPresetPlayer>();
  runtime.Frame();
  EXPECT_TRUE(source.IsPlaying());
}

// The draws are random, so the ranges are checked over 20 plays, with both ends allowed. A clip
// passed to Play is used even though it is not in the list.
TEST_F(Sound, ClipModeDrawsPitchAndVolumeFromTheirRanges) {
  auto& player = Player();
  player.clips = {ClipRef("sounds/shot.wav"), ClipRef("sounds/coin.wav")};
  player.pitch = {0.8f, 1.2f};
  player.volume = {0.3f, 0.6f};
  runtime.Frame();
  for (int i = 0; i < 20; ++i) {
    player.Play();
    EXPECT_GE(player.Source()->Pitch(), 0.8f);
    EXPECT_LE(player.Source()->Pitch(), 1.2f);
    EXPECT_GE(player.Source()->Volume(), 0.3f);
    EXPECT_LE(player.Source()->Volume(), 0.6f);
  }
  const auto given = Clip("sounds/levelup.wav");
  player.Play(given);
  EXPECT_EQ(player.Source()->Clip(), given);
  EXPECT_TRUE(player.Source()->IsPlaying());
}

TEST_F(Sound, PresetModeUsesThePresetsRangesAndAnEmptyPresetLeavesTheSource) {
  auto preset = std::make_shared<SoundPreset>();
  preset->clips = {ClipRef("sounds/pickup.wav")};
  // Both ends are equal, so the draw has one possible result and can be compared exactly.
  preset->pitch = {1.5f, 1.5f};
  preset->volume = {0.25f, 0.25f};
  auto& player = Player();
  player.isPresetMode = true;
  player.soundPresets = {Engine::AssetRef<SoundPreset>("preset", preset)};
  player.pitchGrow = 1; // not used in preset mode
  // If the fade applied here, the volume would be 0 straight after Play instead of 0.25.
  player.volumeFadeInDuration = 1;
  runtime.Frame();
  player.Play(Clip("sounds/coin.wav")); // the argument is not used either
  EXPECT_EQ(player.Source()->Clip(), preset->clips[0].Shared());
  EXPECT_FLOAT_EQ(player.Source()->Pitch(), 1.5f);
  EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.25f);

  auto empty = std::make_shared<SoundPreset>();
  player.soundPresets = {Engine::AssetRef<SoundPreset>("empty", empty)};
  // A marker value: if the empty preset touched the source, the pitch would no longer be 0.7.
  player.Source()->SetPitch(0.7f);
  player.Play();
  EXPECT_FLOAT_EQ(player.Source()->Pitch(), 0.7f);
  EXPECT_EQ(player.Source()->Clip(), preset->clips[0].Shared());
}

// An empty clip list in clip mode and an empty preset list in preset mode both throw. This differs
// from a listed preset that has no clips, which is passed over quietly.
TEST_F(Sound, AnEmptyListInTheModeThatNeedsItRaisesTheRandomPickError) {
  auto& player = Player();
  runtime.Frame();
  try {
    player.Play();
    FAIL() << "no clips: expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "You trying to get random element from null or empty array!");
  }
  player.isPresetMode = true;
  EXPECT_THROW(player.Play(), std::logic_error);
}

TEST_F(Sound, FadeInRisesToTheDrawnVolumeAndFadeOutStopsAfterIt) {
  auto& player = Player();
  player.clips = {ClipRef("sounds/chainsaw_loop.wav")};
  player.volume = {0.8f, 0.8f};
  player.volumeFadeInDuration = 0.5f;
  player.volumeFadeOutDuration = 0.5f;
  // Looping rules out the clip's own end as the reason the source stops, leaving the fade-out.
  player.Source()->SetLoop(true);
  runtime.Frame();
  player.Play();
  EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.0f);
  // 15 frames are half of the 0.5 s fade. The 18 frames further down bring it to 33 frames, or
  // 0.55 s, just past its end. The fade-out is sampled at the same two points.
  RunFor(0.25);
  EXPECT_GT(player.Source()->Volume(), 0.0f);
  EXPECT_LT(player.Source()->Volume(), 0.8f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.8f);

  player.Stop();
  RunFor(0.25);
  EXPECT_TRUE(player.Source()->IsPlaying()) << "still fading out";
  EXPECT_LT(player.Source()->Volume(), 0.8f);
  RunFor(0.3);
  EXPECT_FALSE(player.Source()->IsPlaying());
}

TEST_F(Sound, StopWithoutFadeStopsAtOnce) {
  auto& player = Player();
  player.clips = {ClipRef("sounds/chainsaw_loop.wav")};
  runtime.Frame();
  player.Play();
  // Shows that the source was playing, without which the check after Stop would prove nothing.
  EXPECT_TRUE(player.Source()->IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.Source()->IsPlaying());
}

TEST_F(Sound, PitcherWandersTowardsItsTargetAndFadesWithEnable) {
  auto& object = scene.CreateObject("saw");
  auto& source = object.AddComponent<Engine::AudioSource>();
  source.SetVolume(0);
  auto& pitcher = object.AddComponent<SoundPitcher>();
  pitcher.pitchRange = {1.2f, 1.2f};
  // Called after the range is set so that the target is drawn from it; with equal ends it must be
  // 1.2.
  pitcher.ChangeTargetPitch();
  pitcher.SetEnabled(false);
  pitcher.SetEnabled(true);
  runtime.Frame();
  // One frame closes (1/60 x 0.5) of the gap from 1 to 1.2.
  EXPECT_NEAR(source.Pitch(), 1.0f + 0.2f * (0.5f / 60.0f), 1e-5);
  // 24 frames are enough for the volume to rise from 0 to 0.5. The same time after disabling must
  // bring it back to 0, so the fade-out has to finish although the pitcher is disabled.
  RunFor(0.4);
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
  pitcher.SetEnabled(false);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

} // namespace
