/*
 * Parses arbitrary bytes as an input script and, when that works, plays it twice through one Input
 * with a rewind in between; a parse error or an undelivered event comes back as the returned
 * failure.
 */
#include "fuzz/FuzzTargets.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <limits>
#include <string_view>

namespace Fuzz {

Failures FuzzScriptedInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = Engine::ScriptedInput::Parse(text, "fuzz.input");
  if (!parsed.Ok()) return {parsed.Error()};
  Engine::ScriptedInput& script = parsed.Value();
  Engine::Input input;
  // A few ordinary frames, then one at the end of time that is due for every event left.
  const Engine::InputFrame frames[] = {{0, 0.0},
                                       {1, 1.0 / 60},
                                       {2, 2.0 / 60},
                                       {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<double>::max()}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Engine::InputFrame& frame : frames) {
      input.BeginFrame();
      script.Feed(input, frame);
    }
    if (!script.Finished()) return {"fuzz.input: events left undelivered after the last frame"};
    // Without the rewind the second pass would only feed a script that has already finished.
    script.Rewind();
  }
  return {};
}

} // namespace Fuzz
