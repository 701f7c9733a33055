// Playing must not allocate once a clip is on the device: counts global allocations around plays.

#include "engine/audio/AudioEngine.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Allocations count only while this is set, which leaves out loading, setup and the test
// framework. Both variables are atomic because any thread may call operator new.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

// Every unaligned form is replaced, so memory never crosses between these and a sanitizer's own.
namespace {
void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the callers would take for a failure; operator new must give
  // a valid pointer even for size zero.
  return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(AudioAllocation, PlaysAndOneShotsOfLoadedClipsDoNotAllocate) {
  Engine::AudioEngine engine{Engine::AudioSettings{Engine::AudioOutput::Loopback, {}, AudioTest::Rate, 8}};
  ASSERT_TRUE(engine.Active());
  auto shotFile = Engine::AudioClip::Load(CROPFIRE_DATA_DIR "/sounds/shot.wav");
  auto loopFile = Engine::AudioClip::Load(CROPFIRE_DATA_DIR "/sounds/chainsaw_loop.wav");
  ASSERT_TRUE(shotFile.Ok() && loopFile.Ok());
  const auto shot = *shotFile;
  const auto loop = *loopFile;
  // Preloading puts the clips on the device before counting starts, so the loop measures plays
  // alone.
  ASSERT_TRUE(engine.Preload(shot));
  ASSERT_TRUE(engine.Preload(loop));
  auto gun = engine.CreateVoice();
  auto saw = engine.CreateVoice();
  saw.SetClip(loop);
  saw.SetLoop(true);
  // Room for 256 stereo frames, allocated up front because RenderInto fills the caller's buffer.
  std::vector<float> mix(2 * 256);

  counting = true;
  for (int i = 0; i < 40; ++i) {
    gun.SetPitch(1.0f + 0.01f * static_cast<float>(i));
    gun.PlayOneShot(shot, 0.5f); // past 8 at once this also cuts the oldest
    // Restarts the loop at i = 0, 10, 20 and 30, so restarting a sound that already plays is
    // measured too.
    if (i % 10 == 0) saw.Play();
    engine.RenderInto(mix);
    engine.Update();
  }
  saw.Stop();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // Shows that the last block held sound, so the zero count does not come from an engine that
  // played nothing.
  EXPECT_GT(AudioTest::Peak(mix), 0.0f);
}
