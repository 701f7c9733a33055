#pragma once
// Where a frame's input comes from: the SDL window (SdlInputBackend) or a script of timed events
// (ScriptedInput). The frame loop calls Feed once per frame, right after Input::BeginFrame.

#include <cstdint>

namespace Engine {

class Input;

// The frame being fed: its number (0 for the first frame) and the unscaled time in seconds at
// its start (0 for the first frame).
struct InputFrame {
  std::uint64_t number = 0;
  double time = 0;
};

class InputSource {
public:
  virtual ~InputSource() = default;
  virtual void Feed(Input& input, const InputFrame& frame) = 0;
};

} // namespace Engine
