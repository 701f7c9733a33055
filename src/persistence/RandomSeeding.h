#pragma once
// Seeding of the process-wide random generator (utilities/QMath.h) from the saved counter "_seed"
// (int, default 0), once per application start, before the first scene is built
// (ApplicationStart.h):
//   s = the saved counter; the counter is saved as s + 1; the generator is seeded with
//   trunc(frame time in ms x s), the frame time being the one the runtime steps.
// The very first run seeds with 0. An explicit seed (the app's --seed N) replaces the seed drawn
// from the counter, so the run repeats exactly; the counter still advances, so it keeps counting
// application starts. The read and the write of the counter are one transaction. After
// 2,147,483,647 the counter wraps to -2,147,483,648 and goes on counting; a counter that cannot be
// read (another type, out of range) is kept in the quarantine table and restarts from 0.
// Frame-loop thread only; needs SaveStores.

#include "persistence/DataContainer.h"

#include <cstdint>
#include <optional>

namespace Quarn::Databases {

class RandomSeeding {
public:
  static constexpr const char* SeedKey = "_seed";

  // The seed for counter value `s` and a frame of `frameTimeSeconds`.
  static std::uint32_t SeedFor(float frameTimeSeconds, std::int32_t s);
  // s + 1, wrapping at the 32-bit limit.
  static std::int32_t NextCount(std::int32_t s);
  // Runs the step; returns the seed given to the generator.
  static std::uint32_t Run(float frameTimeSeconds, std::optional<std::uint32_t> explicitSeed = std::nullopt);
};

} // namespace Quarn::Databases
