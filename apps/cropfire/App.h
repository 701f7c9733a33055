#pragma once

#include <functional>

namespace Cropfire {
// Parses the command line, runs the game windowed or headless, returns the process exit code.
int RunApp(int argc, char** argv);

// The last line of defence around a run (the windowed or headless frame loop): whatever `run`
// still lets escape ends it with the quit save and one line on stderr, exit code 2. The quit save
// is tried once per run.
int FinishRun(const std::function<int()>& run);
} // namespace Cropfire
