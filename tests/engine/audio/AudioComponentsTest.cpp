/*
 * Checks the audio components inside a running scene: when sources start and stop, how they follow
 * their objects and the listener, and how they load from scene files. The fixture adds an
 * AudioSystem with a loopback engine, whose output is measured only when a test renders it. A
 * typical test changes a component or transform, runs a runtime frame to carry the change to the
 * engine, and then measures the level. The last test uses a runtime without an AudioSystem.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include "AudioTestSupport.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using AudioTest::Rate;
using AudioTest::Rms;
using AudioTest::Tone;

namespace {

// Takes over its source the way a sound player does: clears play-on-awake on its first frame.
class ClearsPlayOnAwake : public Component {
public:
  void Start() override { GetComponent<AudioSource>()->SetPlayOnAwake(false); }
};

struct AudioComponents : ::testing::Test {
  // The order of these members matters: the log starts capturing before the runtime is built and
  // is destroyed after it, and each reference is taken from a member declared above it.
  Log::Capture log;
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  AudioSystem& audio = runtime.AddSystem<AudioSystem>(AudioSettings{AudioOutput::Loopback, {}, Rate, 8});
  AudioEngine& engine = audio.GetEngine();
  Scene& scene = runtime.ActiveScene();

  void SetUp() override { ASSERT_TRUE(engine.Active()); }
  // The message is streamed only if the check fails, so front() is not called on an empty list.
  void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << log.Errors().front(); }

  AudioSource& AddSource(const std::string& name, const AudioClipPtr& clip, bool playOnAwake = false) {
    GameObject& object = scene.CreateObject(name);
    auto& source = object.AddComponent<AudioSource>();
    // Sources play on awake by default, so the flag is set either way, before the first frame can
    // act on it.
    source.SetPlayOnAwake(playOnAwake);
    source.SetClip(clip);
    return source;
  }
  // Rendering moves playback forward, so each call measures the next stretch of sound, not the
  // same one again.
  float Level(float seconds = 0.05f) { return Rms(engine.Render(static_cast<int>(seconds * Rate))); }
};

} // namespace

TEST_F(AudioComponents, PlayOnAwakeStartsInTheFirstFrameUnlessTakenOver) {
  auto clip = Tone(1.0f);
  AudioSource& plain = AddSource("plain", clip, true);
  AudioSource& taken = AddSource("taken", clip, true);
  taken.GetGameObject().AddComponent<ClearsPlayOnAwake>();
  EXPECT_FALSE(plain.IsPlaying()) << "nothing plays before the first frame";
  runtime.Frame();
  EXPECT_TRUE(plain.IsPlaying());
  EXPECT_FALSE(taken.IsPlaying()) << "clearing the flag in Start cancels the queued play";
  EXPECT_GT(Level(), 0.05f);
}

TEST_F(AudioComponents, DeactivatingAndDestroyingStopTheSound) {
  auto clip = Tone(1.0f);
  AudioSource& source = AddSource("loop", clip);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(clip);
  // The looping main sound and the one-shot count separately, and deactivating the object has to
  // stop both.
  EXPECT_EQ(engine.PlayingCount(), 2);
  source.GetGameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());

  source.GetGameObject().SetActive(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  scene.Destroy(source.GetGameObject());
  runtime.Frame();
  EXPECT_EQ(engine.PlayingCount(), 0);
}

TEST_F(AudioComponents, SpatialSourcesFollowTheirObjectAndTheListener) {
  auto clip = Tone(2.0f);
  GameObject& ears = scene.CreateObject("ears");
  ears.AddComponent<AudioListener>();
  EXPECT_EQ(audio.ActiveListener(), ears.GetComponent<AudioListener>());
  AudioSource& source = AddSource("radio", clip);
  source.SetSpatialBlend(1.0f);
  source.SetLoop(true);
  source.GetTransform().SetPosition({0, 0, 1});
  source.Play();
  runtime.Frame();
  // These 20 ms are thrown away so that gain changes have settled before the level is measured.
  Level(0.02f);
  const float near = Level();

  source.GetTransform().SetPosition({0, 0, 4});
  runtime.Frame();
  Level(0.02f);
  // Loudness falls with the inverse of the distance: 1 unit away before and 4 units now gives 1/4.
  EXPECT_NEAR(Level() / near, 0.25f, 0.03f) << "the sound moved away with its object";

  // The source is still at z = 4, so the distance is 1 again and the first level should return.
  ears.GetTransform().SetPosition({0, 0, 3});
  runtime.Frame();
  Level(0.02f);
  EXPECT_NEAR(Level() / near, 1.0f, 0.05f) << "the listener moved up to it";

  source.GetTransform().SetPosition({3, 0, 3});
  runtime.Frame();
  Level(0.02f);
  const auto mix = engine.Render(Rate / 20);
  // Channel 0 is left and channel 1 is right. The source now sits 3 units along +X from the
  // listener.
  EXPECT_GT(Rms(mix, 1), 2.0f * Rms(mix, 0)) << "+X of a listener facing +Z is its right";
}

TEST_F(AudioComponents, FlatSourcesIgnoreDistance) {
  AudioSource& source = AddSource("music", Tone(1.0f));
  // The spatial blend is left at its default, so even 50 units away the level must match the one
  // at the origin.
  source.GetTransform().SetPosition({0, 0, 50});
  source.Play();
  runtime.Frame();
  const float far = Level();
  source.GetTransform().SetPosition({0, 0, 0});
  runtime.Frame();
  EXPECT_NEAR(Level() / far, 1.0f, 0.02f);
}

TEST_F(AudioComponents, LoadsFromASceneFileWithSharedClips) {
  const auto json = nlohmann::json::parse(R"({"objects": [
    {"name": "saw", "components": [{"class": "AudioSource", "_clip": "sounds/chainsaw_loop.wav", "_volume": 0.5,
                                     "_pitch": 1.25, "_loop": true, "_spatialBlend": 1, "_minDistance": 2}]},
    {"name": "saw 2", "components": [{"class": "AudioSource", "_clip": "sounds/chainsaw_loop.wav", "_playOnAwake": false}]},
    {"name": "camera", "components": [{"class": "AudioListener"}]}
  ]})");
  // Objects from the file are built inside a batch, and EndBatch is told whether the build
  // succeeded.
  scene.BeginBatch();
  auto built = SceneFile::Build(scene, json, "test scene");
  scene.EndBatch(built.Ok());
  ASSERT_TRUE(built.Ok()) << built.Error();

  auto* saw = scene.FindObject("saw")->GetComponent<AudioSource>();
  auto* other = scene.FindObject("saw 2")->GetComponent<AudioSource>();
  ASSERT_NE(saw->Clip(), nullptr);
  // Compares pointers: both sources must share one clip object, not hold equal copies.
  EXPECT_EQ(saw->Clip(), other->Clip()) << "one clip per path";
  EXPECT_EQ(saw->Clip()->Name(), "sounds/chainsaw_loop.wav");
  EXPECT_FLOAT_EQ(saw->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(saw->Pitch(), 1.25f);
  EXPECT_TRUE(saw->Loop());
  EXPECT_TRUE(saw->PlayOnAwake()) << "on by default";
  EXPECT_FLOAT_EQ(saw->SpatialBlend(), 1.0f);
  EXPECT_FLOAT_EQ(saw->MinDistance(), 2.0f);
  EXPECT_NE(audio.ActiveListener(), nullptr);

  runtime.Frame();
  EXPECT_TRUE(saw->IsPlaying());
  // Its _playOnAwake is false in the file, so the first frame must start the other source alone.
  EXPECT_FALSE(other->IsPlaying());
  EXPECT_GT(Level(), 0.01f);
  runtime.Frame();
  EXPECT_TRUE(saw->IsPlaying()) << "the loop keeps going";
}

TEST_F(AudioComponents, ABadClipInASceneFileFailsTheLoad) {
  const auto json = nlohmann::json::parse(
      R"({"objects": [{"name": "x", "components": [{"class": "AudioSource", "_clip": "sounds/missing.wav"}]}]})");
  scene.BeginBatch();
  auto built = SceneFile::Build(scene, json, "test scene");
  scene.EndBatch(false);
  ASSERT_FALSE(built.Ok());
  // The error has to name the clip's path as written in the scene file, so the faulty entry can be
  // found.
  EXPECT_NE(built.Error().find("sounds/missing.wav: file not found"), std::string::npos) << built.Error();
}

TEST(AudioComponentsWithoutSound, KeepValuesAndPlayNothing) {
  // No AudioSystem is added here, so the components have no engine to play through. Their calls
  // must do nothing, while the values set on them are still kept.
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  GameObject& object = runtime.ActiveScene().CreateObject("mute");
  auto& source = object.AddComponent<AudioSource>();
  object.AddComponent<AudioListener>();
  source.SetClip(Tone(0.5f));
  source.SetVolume(0.3f);
  source.Play();
  source.PlayOneShot(source.Clip(), 0.5f);
  runtime.RunFrames(3);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
  source.Stop();
}
