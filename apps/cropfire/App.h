#pragma once

namespace Cropfire {
// Parses the command line, runs the game windowed or headless, returns the process exit code.
int RunApp(int argc, char** argv);
} // namespace Cropfire
