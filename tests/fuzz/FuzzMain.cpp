// libFuzzer's entry for one target, chosen at build time (CROPFIRE_FUZZ_TARGET, see
// tests/fuzz/CMakeLists.txt). The outcome does not matter here, only that the call returns.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::CROPFIRE_FUZZ_TARGET(data, size);
  return 0;
}
