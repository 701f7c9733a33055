/*
 * Seeds the shared random generator from a saved start counter and the current frame time. Run
 * advances the counter first, then seeds from the value it held before, or from the explicit seed.
 */
#include "persistence/RandomSeeding.h"

#include "utilities/QMath.h"

#include <cmath>

namespace Quarn::Databases {

std::uint32_t RandomSeeding::SeedFor(float frameTimeSeconds, std::int32_t s) {
  // A 0.016 s frame with s = 3 gives 16 x 3 = 48.
  const double product = static_cast<double>(frameTimeSeconds * 1000.0f) * static_cast<double>(s);
  // Wraps like a 32-bit integer instead of overflowing after very many starts.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(product)));
}

std::int32_t RandomSeeding::NextCount(std::int32_t s) {
  // Added as unsigned because signed overflow is undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(s) + 1u);
}

std::uint32_t RandomSeeding::Run(float frameTimeSeconds, std::optional<std::uint32_t> explicitSeed) {
  DataContainer<std::int32_t> counter(SeedKey, 0, false, true);
  std::int32_t s = 0;
  counter.Update([&s](std::int32_t saved) {
    s = saved;
    return NextCount(saved);
  });
  const std::uint32_t seed = explicitSeed ? *explicitSeed : SeedFor(frameTimeSeconds, s);
  Utilities::QMath::Seed(seed);
  return seed;
}

} // namespace Quarn::Databases
