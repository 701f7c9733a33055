// libFuzzer's entry for one target, chosen at build time (CROPFIRE_FUZZ_TARGET, see
// tests/fuzz/CMakeLists.txt). The outcome does not matter here, only that the call returns; with
// CROPFIRE_FUZZ_PRINT set the failures of each input go to stderr, to see how far a seed gets.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool print = std::getenv("CROPFIRE_FUZZ_PRINT") != nullptr;
  const Fuzz::Failures failures = Fuzz::CROPFIRE_FUZZ_TARGET(data, size);
  if (print)
    for (const std::string& failure : failures) std::fprintf(stderr, "failure: %s\n", failure.c_str());
  return 0;
}
