// Cost of a frame in which 1,000 feedback players, each with its own owner and five kinds, all play.

#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "game/GameTypes.h"

#include "device/SoundPresetPlayer.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Played {
  Quarn::FeedbackPlayer* player;
  Engine::Transform* owner;
};

// Each player: a punch of its owner, a particle burst from a pool, a sound on its own sound
// player, and the kinds below. One iteration: every player plays once, then one frame runs (the
// punches' tweens, the pool). The bursts go back to their pool outside the timed part, so every
// iteration spawns from a full pool.
void BM_ThousandPlayersFiveKindsOneFrame(benchmark::State& state) {
  RegisterGameTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime);
  Engine::Scene& scene = runtime.ActiveScene();
  auto burst = Engine::ResourceStore::Of(runtime).Load<Quarn::PoolType>("assets/levels/key_burst.pool.json");
  if (!burst.Ok()) {
    state.SkipWithError(burst.Error().c_str());
    return;
  }
  const Quarn::PoolTypeRef burstType{"assets/levels/key_burst.pool.json", burst.Value()};
  auto& hub = scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
  auto clip = Engine::AudioClip::FromSamples("beep", 8000, 1, std::vector<std::int16_t>(80, 100));
  const int count = static_cast<int>(state.range(0));
  std::vector<Played> players;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& owner = scene.CreateObject("Owner " + std::to_string(i));
    owner.GetTransform().SetPosition({(i % 40) * 1.5f, 0, (i / 40) * 1.5f});
    Engine::GameObject& object = scene.CreateObject("Feed_", &owner.GetTransform());
    auto& player = object.AddComponent<Quarn::FeedbackPlayer>();
    player.SetNullParentOnPlay(false);
    std::vector<Engine::Ref<Quarn::FeedbackBase>> feels;
    auto& punch = scene.CreateObject("Punch", &object.GetTransform()).AddComponent<Quarn::FeedbackPunch>();
    feels.emplace_back(&punch);
    auto& spawn = scene.CreateObject("Burst", &object.GetTransform()).AddComponent<Quarn::FeedbackSpawn>();
    spawn.spawnType = Quarn::ParticleSpawnType::Pool;
    spawn.poolTypeParticle = burstType;
    spawn._axisType = Quarn::AxisType::None;
    feels.emplace_back(&spawn);
    Engine::GameObject& soundObject = scene.CreateObject("Sound", &object.GetTransform());
    auto& sound = soundObject.AddComponent<Quarn::FeedbackSound>();
    sound.SetParentNull = false;
    soundObject.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    sound._player =
        Engine::Ref<Quarn::Common::SoundPresetPlayer>(&soundObject.AddComponent<Quarn::Common::SoundPresetPlayer>());
    feels.emplace_back(&sound);
    player.SetFeels(std::move(feels));
    player.SetAudioClip(clip);
    players.push_back({&player, &owner.GetTransform()});
  }
  runtime.Frame(1.0 / 60.0);
  for (auto _ : state) {
    for (const Played& played : players) played.player->Play(played.owner);
    runtime.Frame(1.0 / 60.0);
    state.PauseTiming();
    for (Quarn::PoolMember* member : scene.FindAll<Quarn::PoolMember>()) hub.Despawn(burstType, *member);
    state.ResumeTiming();
  }
  state.counters["players"] = count;
  state.counters["kinds"] = static_cast<double>(players.front().player->Feels().size());
}
BENCHMARK(BM_ThousandPlayersFiveKindsOneFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
