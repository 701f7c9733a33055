// Cost of a frame in which 1,000 feedback players, each with its own owner and five kinds, all play.

#include "combat/FeedbackSetActive.h"
#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "feedbacks/FeedbackZero.h"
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

// Bits of the second argument: which kinds each player has.
enum KindBit { Punch = 1, PoolBurst = 2, Sound = 4, SetActive = 8, Zero = 16, AllFive = 31 };

// Each player, on a child of its own owner, with the kinds the mask names: a punch of its owner, a
// particle burst from a pool, a sound on its own sound player, switching a marker object off,
// zeroing the owner's rotation. One iteration: every player plays once, then one frame runs (the
// punches' tweens, the bursts' particles). The bursts go back to their pool outside the timed part,
// so every iteration spawns from a full pool. Mask 0 measures the players and the frame alone.
void BM_ThousandPlayersOneFrame(benchmark::State& state) {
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
  const auto mask = static_cast<int>(state.range(1));
  std::vector<Played> players;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& owner = scene.CreateObject("Owner " + std::to_string(i));
    owner.GetTransform().SetPosition({(i % 40) * 1.5f, 0, (i / 40) * 1.5f});
    Engine::GameObject& object = scene.CreateObject("Feed_", &owner.GetTransform());
    auto& player = object.AddComponent<Quarn::FeedbackPlayer>();
    player.SetNullParentOnPlay(false);
    std::vector<Engine::Ref<Quarn::FeedbackBase>> feels;
    auto add = [&]<typename T>(const char* name) -> T& {
      T& kind = scene.CreateObject(name, &object.GetTransform()).AddComponent<T>();
      feels.emplace_back(&kind);
      return kind;
    };
    if (mask & Punch) add.template operator()<Quarn::FeedbackPunch>("Punch");
    if (mask & PoolBurst) {
      auto& spawn = add.template operator()<Quarn::FeedbackSpawn>("Burst");
      spawn.spawnType = Quarn::ParticleSpawnType::Pool;
      spawn.poolTypeParticle = burstType;
      spawn._axisType = Quarn::AxisType::None;
    }
    if (mask & Sound) {
      auto& sound = add.template operator()<Quarn::FeedbackSound>("Sound");
      sound.SetParentNull = false;
      sound.GetGameObject().AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
      sound._player = Engine::Ref<Quarn::Common::SoundPresetPlayer>(
          &sound.GetGameObject().AddComponent<Quarn::Common::SoundPresetPlayer>());
    }
    if (mask & SetActive)
      add.template operator()<Quarn::FeedbackSetActive>("SetActive").targets = {
          Engine::Ref<Engine::GameObject>(&scene.CreateObject("Marker", &owner.GetTransform()))};
    if (mask & Zero)
      add.template operator()<Quarn::FeedbackZero>("Zero").targets = {Engine::Ref<Engine::GameObject>(&owner)};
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
}
BENCHMARK(BM_ThousandPlayersOneFrame)
    ->ArgNames({"players", "kinds"})
    ->Args({1000, AllFive})
    ->Args({1000, 0})
    ->Args({1000, Punch})
    ->Args({1000, PoolBurst})
    ->Args({1000, Sound})
    ->Args({1000, SetActive})
    ->Args({1000, Zero})
    ->Unit(benchmark::kMillisecond);

} // namespace
