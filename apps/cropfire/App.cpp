#include "App.h"

#include "Options.h"

#include <cstdio>

namespace Cropfire {

int RunApp(int argc, char** argv) {
  auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "cropfire: %s\n", options.Error().c_str());
    return 2;
  }
  return 0;
}

} // namespace Cropfire
