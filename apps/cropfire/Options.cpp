#include "Options.h"

namespace Cropfire {
Engine::Result<Options> ParseOptions(int, char**) { return Options{}; }
}
