#include "FeedbackTestSupport.h"

#include "feedbacks/ColorGradient.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"

#include "utilities/QMath.h"

#include "animations/TweenSettings.h"

#include "device/SoundPresetPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "support/Recorder.h"

using FeedbackTest::FeedbackFixture;
using Quarn::FeedbackPlayer;

namespace {

// A player on "Player" with one feedback of kind T on a child object.
template <typename T> std::pair<FeedbackPlayer*, T*> PlayerWith(Engine::Scene& scene) {
  Engine::GameObject& object = scene.CreateObject("Player");
  auto& player = object.AddComponent<FeedbackPlayer>();
  player.SetNullParentOnPlay(false);
  Engine::GameObject& child = scene.CreateObject("Kind", &object.GetTransform());
  auto& kind = child.AddComponent<T>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&kind)});
  return {&player, &kind};
}

} // namespace

TEST_F(FeedbackFixture, PunchRestartsFromTheRestScaleInsteadOfStacking) {
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetLocalScale(glm::vec3(2));
  player->Play(&owner.GetTransform());
  Advance(0.05);
  EXPECT_NE(owner.GetTransform().LocalScale(), glm::vec3(2)) << "the punch is under way";
  player->Play(&owner.GetTransform());
  Advance(0.1);
  player->Play(&owner.GetTransform());
  Advance(0.4);
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(2)) << "back exactly at rest";
  EXPECT_FALSE(punch->Punch().IsActive());
}

TEST_F(FeedbackFixture, PunchTakesItsTimingFromTheGameplayPunchSettings) {
  Quarn::Animations::TweenSettings* settings = Quarn::Animations::TweenSettings::Instance();
  ASSERT_NE(settings, nullptr) << "data/settings/TweenSettings.json";
  settings->GameplayPunch.duration = 1.0f;
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  player->Play(&owner.GetTransform());
  Advance(0.5);
  EXPECT_TRUE(punch->Punch().IsActive()) << "a default punch would be over by now";
  Advance(0.6);
  EXPECT_FALSE(punch->Punch().IsActive());
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(FeedbackFixture, PunchWithoutPunchOwnerUsesItsOwnTransformField) {
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  Engine::GameObject& other = scene.CreateObject("Other");
  punch->_punchOwner = false;
  punch->_owner = Engine::Ref<Engine::GameObject>(&other);
  player->Play(&owner.GetTransform());
  Advance(0.05);
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(1));
  EXPECT_NE(other.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(FeedbackFixture, SpawnTemplateCopiesAtThePointWithOffsetScaleAndOwnersForward) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  effect.SetActive(false);
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->offset = {0, 1, 0};
  spawn->scale = 0.5f;
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetEulerAngles({0, 90, 0});
  player->Play(&owner.GetTransform(), glm::vec3(3, 0, 0));
  Engine::GameObject* copy = spawn->_instance.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &effect);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_NEAR(glm::distance(copy->GetTransform().Position(), glm::vec3(3, 1, 0)), 0, 1e-5f);
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(0.5f));
  EXPECT_NEAR(glm::distance(copy->GetTransform().Forward(), owner.GetTransform().Forward()), 0, 1e-5f);
  EXPECT_EQ(spawn->Spawned(), 1);
}

TEST_F(FeedbackFixture, SpawnCountIsDrawnAgainBeforeEveryPass) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->spawnType = Quarn::ParticleSpawnType::Instance;

  spawn->count = {1, 1};
  player->Play();
  EXPECT_EQ(spawn->Spawned(), 1);

  // With (1, 3) the loop goes on while i < a fresh draw. Replaying the same seed, the draws the
  // loop makes decide the number of spawns: the first draw alone would often say otherwise.
  spawn->count = {1, 3};
  int differing = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Quarn::Utilities::QMath::Seed(seed);
    int expected = 0;
    for (int i = 0; i < Quarn::Utilities::QMath::RandomInt(glm::vec2(1, 3)); ++i) {
      Quarn::Utilities::QMath::RandomFloat(glm::vec2(0)); // the delay draw of each pass
      Quarn::Utilities::QMath::RandomByAmplitude(0);      // and the three noise draws of its spawn
      Quarn::Utilities::QMath::RandomByAmplitude(0);
      Quarn::Utilities::QMath::RandomByAmplitude(0);
      ++expected;
    }
    Quarn::Utilities::QMath::Seed(seed);
    const int first = Quarn::Utilities::QMath::RandomInt(glm::vec2(1, 3));
    Quarn::Utilities::QMath::Seed(seed);
    const int before = spawn->Spawned();
    player->Play();
    EXPECT_EQ(spawn->Spawned() - before, expected) << "seed " << seed;
    if (expected != first) ++differing;
  }
  EXPECT_GT(differing, 0);
}

TEST_F(FeedbackFixture, SpawnInstanceReplaysTheObjectWhereItIs) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  effect.GetTransform().SetPosition({5, 5, 5});
  auto& recorder = effect.AddComponent<TestSupport::Recorder>();
  (void)recorder;
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->spawnType = Quarn::ParticleSpawnType::Instance;
  spawn->scale = 2;
  player->Play(&player->GetTransform(), glm::vec3(0, 0, 0));
  EXPECT_EQ(effect.GetTransform().Position(), glm::vec3(5, 5, 5));
  EXPECT_EQ(effect.GetTransform().LocalScale(), glm::vec3(2));
  EXPECT_EQ(spawn->_instance.Get(), nullptr);
}

TEST_F(FeedbackFixture, SpawnDelaysEachSpawnInRealTime) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->spawnyDelay = {0.2f, 0.2f};
  Engine::Time::SetTimeScale(0);
  player->Play();
  EXPECT_EQ(spawn->Spawned(), 0);
  Advance(0.3);
  EXPECT_EQ(spawn->Spawned(), 1);
}

TEST_F(FeedbackFixture, SoundPlaysTheContextClipAndDetachesItsPlayer) {
  auto [player, sound] = PlayerWith<Quarn::FeedbackSound>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetPosition({1, 0, 0});
  Engine::GameObject& source = scene.CreateObject("Source", &owner.GetTransform());
  source.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& preset = source.AddComponent<Quarn::Common::SoundPresetPlayer>();
  sound->_player = Engine::Ref<Quarn::Common::SoundPresetPlayer>(&preset);
  player->Play(Engine::AudioClip::FromSamples("shot", 8000, 1, std::vector<std::int16_t>(800, 1000)));
  EXPECT_EQ(sound->Played(), 1);
  EXPECT_EQ(preset.Source()->Clip()->Name(), "shot");
  EXPECT_EQ(source.GetTransform().Parent(), nullptr);
  EXPECT_EQ(source.GetTransform().Position(), glm::vec3(1, 0, 0));
}

TEST_F(FeedbackFixture, SoundWithoutAPlayerSaysSoAndTheOtherFeedbacksStillRun) {
  auto [player, sound] = PlayerWith<Quarn::FeedbackSound>(scene);
  auto& after = AddRecorder("after");
  player->SetFeels({Engine::Ref<Quarn::FeedbackBase>(sound), Engine::Ref<Quarn::FeedbackBase>(&after)});
  Engine::Log::Capture capture;
  player->Play();
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FeedbackSound on Kind has no sound player"}));
  EXPECT_EQ(runs->size(), 1u);
}

TEST(ColorGradient, InterpolatesBetweenKeysAndHoldsTheEnds) {
  Quarn::ColorGradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.3f), Engine::Color::White());
  gradient.keys = {{1, Engine::Color(0, 1, 0)}, {0, Engine::Color(1, 0, 0)}};
  EXPECT_EQ(gradient.Evaluate(-1), Engine::Color(1, 0, 0));
  EXPECT_EQ(gradient.Evaluate(2), Engine::Color(0, 1, 0));
  const Engine::Color mid = gradient.Evaluate(0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.75f);
  EXPECT_FLOAT_EQ(mid.g, 0.25f);
}
