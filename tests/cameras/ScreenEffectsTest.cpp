// Effect cameras, camera shake and the screen effects, on a headless runtime at 60 frames a second.

#include "cameras/ScreenEffects.h"
#include "cameras/CameraShaker.h"
#include "cameras/CamerasTypes.h"
#include "cameras/FXCamera.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameState.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Quarn::Cameras;

namespace {

// A runtime of its own for a case that needs the game's state from the start, with the scene built.
Engine::Scene& BuildFresh(Engine::Runtime& local, const char* json) {
  // Registers no types, so it relies on the ScreenEffects constructor having done that; the
  // registry is shared, while Install is needed for each runtime.
  Engine::Platform::Install(local, Engine::PlatformOptions{true});
  Engine::Scene& s = local.ActiveScene();
  s.BeginBatch();
  auto built = Engine::SceneFile::Build(s, nlohmann::json::parse(json), "test");
  // An ASSERT needs a function that returns void, so a failed build is only recorded here and
  // callers check HasFailure() before using the scene.
  EXPECT_TRUE(built.Ok()) << built.Error();
  s.EndBatch(true);
  // The scene belongs to `local`, so the reference must not outlive that runtime.
  return s;
}

// Fixture for the shake, screen effect and effect camera tests. It offers scene building, lookup
// that survives an object being switched off, a clock-driven RunUntil, and profiles and types made
// in memory, so that a test can choose its own numbers.
class ScreenEffects : public ::testing::Test {
protected:
  ScreenEffects() {
    Engine::Platform::RegisterTypes();
    Engine::ComponentRegistry::Add<Quarn::Core::GameStateMachine>("GameStateMachine");
    RegisterCamerasTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  }

  void Build(const std::string& json) {
    scene.BeginBatch();
    auto built = Engine::SceneFile::Build(scene, nlohmann::json::parse(json), "test");
    ASSERT_TRUE(built.Ok()) << built.Error();
    scene.EndBatch(true);
  }
  // By name; objects switched off since they were first asked for are found through a handle
  // (the scene's search finds active objects only).
  Engine::GameObject& Object(const char* name) {
    // The first request for a name makes an empty handle, which is filled by the search below.
    // That first request must therefore come while the object is active; later ones work whether
    // it is on or off.
    Engine::Ref<Engine::GameObject>& known = _known[name];
    if (!known.Get()) known = Engine::Ref<Engine::GameObject>(scene.FindObject(name));
    EXPECT_NE(known.Get(), nullptr) << name;
    return *known.Get();
  }
  template <typename T> T& On(const char* name) { return *Object(name).GetComponent<T>(); }
  // Runs until `seconds` of scaled time have passed since the runtime started.
  void RunUntil(double seconds) {
    while (Engine::Time::Now() < seconds - 1e-6) runtime.Frame();
  }

  // The arguments follow the field order of ShakeProfile, as the assignment is positional:
  // Profile(2, 1, 0.5f, 0.2f) is frequency 2, intensity 1, a fall of 0.5 s and a delay of 0.2 s.
  static ShakeProfileRef Profile(float frequency, float intensity, float time, float delay) {
    auto profile = std::make_shared<ShakeProfile>();
    *profile = {frequency, intensity, time, delay};
    return {"assets/shakes/test.json", profile};
  }
  // The name matters beyond the path: the failure texts in the misuse test show a type by its file
  // name without folder and extension.
  static FXTypeRef Type(const std::string& name, float lifetime) {
    auto type = std::make_shared<FXRenderTextureType>();
    type->lifetime = lifetime;
    return {"assets/fx/" + name + ".json", type};
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();

private:
  std::map<std::string, Engine::Ref<Engine::GameObject>> _known;
};

// ---- Camera shake.

constexpr const char* kShakeCamera = R"({"objects": [ {"name": "cam", "components": [
    {"class": "VirtualCamera"}, {"class": "CameraNoise", "_amplitudeGain": 0, "_frequencyGain": 1},
    {"class": "CameraShaker"} ]} ]})";

// The jump comes about 0.2 s after the request and the fall to zero takes 0.5 s. At 0.45 s half of
// the fall is over, giving 0.5; at 0.6 s 0.4 of 0.5 s has gone, giving 0.2; from 0.7 s on it stays
// at zero. One frame lowers the amplitude by about 0.033, so a tolerance of 0.05 allows for a jump
// that is a frame late.
TEST_F(ScreenEffects, AProfileJumpsAfterItsDelayAndFallsLinearlyToZero) {
  Build(kShakeCamera);
  runtime.Frame();
  // Sample times count from here, since a frame has already run and the clock need not be at zero.
  const double asked = Engine::Time::Now();
  On<CameraShaker>("cam").Shake(Profile(2, 1, 0.5f, 0.2f));
  auto& noise = On<Engine::CameraNoise>("cam");
  struct Sample {
    double after; // seconds after the request
    float amplitude;
    float tolerance;
  };
  // The delay ends on a frame boundary, so the fall is measured from where the jump happened.
  const Sample samples[] = {{0.1, 0, 0},        {0.17, 0, 0}, {0.45, 0.5f, 0.05f},
                            {0.6, 0.2f, 0.05f}, {0.75, 0, 0}, {1.2, 0, 0}};
  // RunUntil can only move forward, so the samples have to stay in ascending order.
  for (const Sample& s : samples) {
    RunUntil(asked + s.after);
    EXPECT_NEAR(noise.amplitudeGain, s.amplitude, s.tolerance + 1e-6) << "at " << s.after << " s";
    // The frequency switches with the jump from the camera's own 1 to the profile's 2 and is not
    // put back when the amplitude reaches zero. The limit of 0.18 separates the samples before the
    // jump from those after it.
    EXPECT_FLOAT_EQ(noise.frequencyGain, s.after < 0.18 ? 1.0f : 2.0f) << "at " << s.after << " s";
  }
}

// The frame on which the delay runs out must not also count towards the fall: otherwise the first
// visible amplitude would be about 0.967 and the timer would be a frame short of 0.5.
TEST_F(ScreenEffects, TheShakeStartsAtFullIntensityOnTheFrameItsDelayEnds) {
  Build(kShakeCamera);
  runtime.Frame();
  On<CameraShaker>("cam").Shake(Profile(2, 1, 0.5f, 0.2f));
  auto& noise = On<Engine::CameraNoise>("cam");
  while (noise.amplitudeGain == 0) runtime.Frame();
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 1);
  EXPECT_FLOAT_EQ(On<CameraShaker>("cam").ShakeTimer(), 0.5f);
}

TEST_F(ScreenEffects, AMissingProfileDoesNothingAndZeroTimeNeverLowers) {
  Build(kShakeCamera);
  runtime.Frame();
  auto& shaker = On<CameraShaker>("cam");
  // An empty reference is ignored: no profile is taken over and the amplitude stays at the scene's
  // 0.
  shaker.Shake(ShakeProfileRef{});
  runtime.RunFrames(10);
  EXPECT_EQ(shaker.Profile(), nullptr);
  EXPECT_FLOAT_EQ(On<Engine::CameraNoise>("cam").amplitudeGain, 0);
  // With a time of 0 there is no fall at all, so the amplitude still holds 0.7 after 120 frames,
  // two seconds later.
  shaker.Shake(Profile(1, 0.7f, 0, 0));
  runtime.RunFrames(120);
  EXPECT_FLOAT_EQ(On<Engine::CameraNoise>("cam").amplitudeGain, 0.7f);
}

// Stops the clock once during the delay and once during the fall. Each time 60 frames run, longer
// than the 0.2 s delay and the 0.5 s fall together, so a timer on unscaled time would show up.
// Frames are counted here because RunUntil waits for scaled time, which does not advance at scale
// 0.
TEST_F(ScreenEffects, WhileTimeStandsStillAShakeNeitherStartsNorDecays) {
  Build(kShakeCamera);
  runtime.Frame();
  auto& noise = On<Engine::CameraNoise>("cam");
  Engine::Time::SetTimeScale(0);
  On<CameraShaker>("cam").Shake(Profile(2, 1, 0.5f, 0.2f));
  runtime.RunFrames(60);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 0) << "the delay counts scaled time";
  Engine::Time::SetTimeScale(1);
  while (noise.amplitudeGain == 0) runtime.Frame();
  // Six frames into a fall of 30 leave an amplitude of about 0.8.
  runtime.RunFrames(6);
  const float held = noise.amplitudeGain;
  // The held value must lie strictly inside the fall; at 0 it would stay unchanged even if the
  // decay ignored the time scale.
  ASSERT_GT(held, 0);
  ASSERT_LT(held, 1);
  Engine::Time::SetTimeScale(0);
  runtime.RunFrames(60);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, held) << "the decay counts scaled time";
  Engine::Time::SetTimeScale(1);
  // About 24 frames of the fall are left, so 60 are enough to finish it.
  runtime.RunFrames(60);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
}

TEST_F(ScreenEffects, WinningShakesWithTheWinProfileAndLosingWithTheLoseProfile) {
  // Each outcome gets its own runtime, so the second pass starts without the shake and the pushed
  // states of the first.
  for (const bool win : {true, false}) {
    Engine::Runtime local{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::Scene& s = BuildFresh(local, R"({"objects": [
        {"name": "machine", "components": [ {"class": "GameStateMachine"} ]},
        {"name": "cam", "components": [ {"class": "VirtualCamera"}, {"class": "CameraNoise", "_amplitudeGain": 0},
          {"class": "GameplayCameraShaker", "_winShake": "assets/shakes/win.json",
           "_loseShake": "assets/shakes/lose.json"} ]} ]})");
    if (HasFailure()) return;
    local.Frame();
    // The expected numbers come from the same asset files the component names, so the profiles can
    // be tuned without changing this test.
    auto expected =
        Engine::ResourceStore::Of(local).Load<ShakeProfile>(win ? "assets/shakes/win.json" : "assets/shakes/lose.json");
    ASSERT_TRUE(expected.Ok()) << expected.Error();
    auto* machine = Quarn::Core::CommonGameplayFacade::_stateMachine();
    ASSERT_NE(machine, nullptr);
    machine->Push<Quarn::Core::RunningState>();
    if (win)
      machine->Push<Quarn::Core::WinState>();
    else
      machine->Push<Quarn::Core::LoseState>();
    auto* shaker = s.FindObject("cam")->GetComponent<GameplayCameraShaker>();
    auto* noise = s.FindObject("cam")->GetComponent<Engine::CameraNoise>();
    // Compares addresses, which relies on the store handing out one shared object per path to the
    // component and to the test.
    EXPECT_EQ(shaker->Profile(), expected->get()) << (win ? "win" : "lose");
    while (noise->amplitudeGain == 0 && Engine::Time::Now() < 2) local.Frame();
    // The wait above gives up at 2 s of scaled time, so a shake that never starts shows up here as
    // an amplitude of 0.
    EXPECT_FLOAT_EQ(noise->amplitudeGain, (*expected)->intensity) << (win ? "win" : "lose");
    EXPECT_FLOAT_EQ(noise->frequencyGain, (*expected)->frequency) << (win ? "win" : "lose");
  }
}

TEST_F(ScreenEffects, SpeedWindGoesWhenTheGameIsWonOrLost) {
  for (const bool win : {true, false}) {
    Engine::Runtime local{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::Scene& s = BuildFresh(local, R"({"objects": [
        {"name": "machine", "components": [ {"class": "GameStateMachine"} ]},
        {"name": "wind", "components": [ {"class": "ParticleSystem", "_emissionRate": 3},
          {"class": "SpeedWindEffect", "_defaultRateOverTime": 25} ]} ]})");
    if (HasFailure()) return;
    local.Frame();
    Engine::GameObject* wind = s.FindObject("wind");
    ASSERT_NE(wind, nullptr);
    // The first frame replaces the particle system's own rate of 3 with the effect's default of
    // 25.
    EXPECT_FLOAT_EQ(wind->GetComponent<Engine::ParticleSystem>()->Emitter().Settings().emissionRate, 25);
    auto* machine = Quarn::Core::CommonGameplayFacade::_stateMachine();
    machine->Push<Quarn::Core::RunningState>();
    local.RunFrames(3);
    EXPECT_NE(s.FindObject("wind"), nullptr) << "running is not finishing";
    if (win)
      machine->Push<Quarn::Core::WinState>();
    else
      machine->Push<Quarn::Core::LoseState>();
    local.Frame();
    // The search finds active objects only, so null means the wind is out of play, whether it was
    // destroyed or switched off.
    EXPECT_EQ(s.FindObject("wind"), nullptr) << (win ? "win" : "lose");
  }
}

// The switch happens on the first frame and not while the scene is built, so the flag is read on
// both sides of it. The plain camera shows that the component affects the camera on its own object
// alone.
TEST_F(ScreenEffects, DepthTextureSwitchesItsCameraOnFirstFrame) {
  Build(R"({"objects": [ {"name": "main", "components": [ {"class": "Camera"}, {"class": "DepthTexture"} ]},
      {"name": "plain", "components": [ {"class": "Camera"} ]} ]})");
  EXPECT_FALSE(On<Engine::Camera>("main").depthTexture);
  runtime.Frame();
  EXPECT_TRUE(On<Engine::Camera>("main").depthTexture);
  // The flag has to reach the camera's view as well as the component's field.
  EXPECT_TRUE(On<Engine::Camera>("main").View().depthTexture);
  EXPECT_FALSE(On<Engine::Camera>("plain").depthTexture);
}

// ---- Effect cameras.

// Two effect cameras: "fx1" films particles of types a and b, "fx2" one of type b; raw images
// "imageA", "imageA2" (a second image of a), "imageB".
class EffectCameras : public ScreenEffects {
protected:
  // Runs after the base constructor, so types and runtime are ready. The particle objects are
  // children of the camera that films them, which ties them to it without any reference in the
  // JSON.
  void SetUp() override {
    Build(R"({"objects": [
        {"name": "fx1", "components": [ {"class": "Camera", "_renderTextureSize": [64, 64]}, {"class": "FXCamera"} ],
         "children": [ {"name": "particleA", "components": [ {"class": "ParticleSystem"}, {"class": "FXRenderTextureParticle"} ]},
                       {"name": "particleB", "components": [ {"class": "ParticleSystem"}, {"class": "FXRenderTextureParticle"} ]} ]},
        {"name": "fx2", "components": [ {"class": "Camera", "_renderTextureSize": [32, 32]}, {"class": "FXCamera"} ],
         "children": [ {"name": "particleB2", "components": [ {"class": "ParticleSystem"}, {"class": "FXRenderTextureParticle"} ]} ]},
        {"name": "imageA", "components": [ {"class": "RectTransform"}, {"class": "RawImage"}, {"class": "FXRenderTexture"} ]},
        {"name": "imageA2", "components": [ {"class": "RectTransform"}, {"class": "RawImage"}, {"class": "FXRenderTexture"} ]},
        {"name": "imageB", "components": [ {"class": "RectTransform"}, {"class": "RawImage"}, {"class": "FXRenderTexture"} ]},
        {"name": "hub", "components": [ {"class": "FXCameraHub"} ]} ]})");
    // The types exist only in memory, so they are assigned after the build. These lookups also
    // store a handle to each particle and image while it is still active; the first frame hides
    // them, and the scene's search would no longer find them.
    On<FXRenderTextureParticle>("particleA").type = a;
    for (const char* name : {"particleB", "particleB2"}) On<FXRenderTextureParticle>(name).type = b;
    for (const char* name : {"imageA", "imageA2"}) On<FXRenderTexture>(name).type = a;
    On<FXRenderTexture>("imageB").type = b;
    On<FXCameraHub>("hub").OnEnable(); // found the cameras before their types were set above
    // Must come after the types are set: this frame collects each camera's types, hides the
    // particles and images and gives the images their texture.
    runtime.Frame();
  }
  bool Shown(const char* name) { return Object(name).ActiveSelf(); }

  // One reference per type is shared by particles, images and calls. The lifetime of 1 s is what
  // the replay test measures, and no camera or image is given `unknown`.
  FXTypeRef a = Type("a", 1);
  FXTypeRef b = Type("b", 0.5f);
  FXTypeRef unknown = Type("unknown", 1);
};

TEST_F(EffectCameras, FirstFrameHidesEverythingAndHandsOutTheRenderTexture) {
  for (const char* name : {"particleA", "particleB", "particleB2", "imageA", "imageA2", "imageB"})
    EXPECT_FALSE(Shown(name)) << name;
  auto& fx1 = On<FXCamera>("fx1");
  // Fatal, because the next lines index the list. Its order follows the camera's children, first a
  // and then b.
  ASSERT_EQ(fx1.SupportedTypes().size(), 2u);
  EXPECT_EQ(fx1.SupportedTypes()[0].Get(), a.Get());
  EXPECT_EQ(fx1.SupportedTypes()[1].Get(), b.Get());
  EXPECT_TRUE(fx1.HasType(b));
  EXPECT_FALSE(On<FXCamera>("fx2").HasType(a));
  const auto& texture = On<Engine::Camera>("fx1").TargetTexture();
  ASSERT_NE(texture, nullptr);
  // Both images share the one texture object of fx1, although they belong to different types.
  EXPECT_EQ(On<Engine::RawImage>("imageA").renderTexture, texture);
  EXPECT_EQ(On<Engine::RawImage>("imageB").renderTexture, texture) << "the first camera of type b takes its image";
}

// The first play alone would end at 1.0 s, and the second, at 0.5 s, moves the end to 1.5 s. The
// check at 1.2 s catches an old timer that still fires, and those at 1.45 s and 1.55 s close in on
// the new end with three frames on either side.
TEST_F(EffectCameras, APlayAgainWithinTheLifetimeKeepsTheEffectUntilALifetimeAfterIt) {
  auto& hub = On<FXCameraHub>("hub");
  const double start = Engine::Time::Now();
  hub.PlayFX(a);
  EXPECT_TRUE(Shown("imageA"));
  EXPECT_TRUE(Shown("particleA"));
  RunUntil(start + 0.5);
  hub.PlayFX(a);
  RunUntil(start + 1.2);
  EXPECT_TRUE(Shown("imageA")) << "the first play's timer must not switch it off";
  EXPECT_TRUE(Shown("particleA"));
  RunUntil(start + 1.45);
  EXPECT_TRUE(Shown("imageA"));
  RunUntil(start + 1.55);
  EXPECT_FALSE(Shown("imageA"));
  EXPECT_FALSE(Shown("particleA"));
}

// Both images carry type a, but a type keeps a single image, the first one. It comes on within
// PlayFX, before another frame runs.
TEST_F(EffectCameras, OnlyTheFirstImageOfATypeIsShown) {
  On<FXCameraHub>("hub").PlayFX(a);
  EXPECT_TRUE(Shown("imageA"));
  EXPECT_FALSE(Shown("imageA2"));
}

TEST_F(EffectCameras, ATypeOfTwoCamerasPlaysOnlyOnTheFirstTheHubFound) {
  ASSERT_EQ(On<FXCameraHub>("hub").Cameras().size(), 2u);
  On<FXCameraHub>("hub").PlayFX(b);
  EXPECT_TRUE(Shown("particleB"));
  EXPECT_FALSE(Shown("particleB2"));
  // A negative time of last use means the camera has not played that type; a play records a time
  // of zero or more.
  EXPECT_GE(On<FXCamera>("fx1").LastTimeUsage(b), 0);
  EXPECT_LT(On<FXCamera>("fx2").LastTimeUsage(b), 0);
}

// The helper turns a thrown exception into its text and returns a marker if nothing was thrown, so
// a missing failure appears as a readable mismatch.
TEST_F(EffectCameras, MisuseFailsWithTheExactTextsAndChangesNothing) {
  const auto message = [](const auto& play) -> std::string {
    try {
      play();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "(no failure)";
  };
  EXPECT_EQ(message([&] { On<FXCameraHub>("hub").PlayFX(unknown); }),
            "There is no camera which supports type: unknown");
  // Asking a camera directly bypasses the hub's search, so the camera itself has to reject a type
  // it does not film.
  EXPECT_EQ(message([&] { On<FXCamera>("fx2").PlayFX(a); }), "FXCamera does not contain type: a");
  for (const char* name : {"particleA", "particleB", "particleB2", "imageA", "imageA2", "imageB"})
    EXPECT_FALSE(Shown(name)) << name;
  // fx2 films b, but the image of b went to fx1.
  EXPECT_EQ(message([&] { On<FXCamera>("fx2").PlayFX(b); }), "Some objects of this fx type was not prepared!");
  // The camera finds the image missing before it switches anything on, so its particle stays
  // hidden after the failure.
  EXPECT_FALSE(Shown("particleB2"));
}

} // namespace
