#pragma once

#include "engine/core/Result.h"

namespace Cropfire {
struct Options {};
Engine::Result<Options> ParseOptions(int argc, char** argv);
}
