#pragma once
// Input replayed from a script of timed events, for headless runs, bots and tests. The same
// script fed with the same frame numbers and times gives the same Input states on the same
// frames, whatever the machine.
//
// The script is text, one event per line; '#' starts a comment, blank lines are skipped:
//
//   <when> joystick <x> <y>              joystick axes, each in [-1, 1]; 0 0 centres the stick
//   <when> pointer down <x> <y> [<id>]   a finger goes down at screen pixels x, y (origin
//   <when> pointer move <x> <y> [<id>]   bottom-left, y up); id is the finger, 0 by default
//   <when> pointer up <x> <y> [<id>]
//   <when> key down <name>               a key by its name in engine/input/Key.h ("W", "Left")
//   <when> key up <name>
//   <when> scroll <dx> <dy>
//
// <when> is a time in unscaled seconds since the first frame ("1.5s") or a frame number
// ("90f", 0 is the first frame). An event is delivered on the first frame whose start time is at
// or past its time (or whose number is at or past its frame); the events due on one frame are
// delivered in the order of their lines. Lines need not be sorted.

#include "engine/core/Result.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ScriptedEvent {
  enum class Kind { Joystick, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };

  bool byFrame = false; // due at `frame`, else at `seconds`
  double seconds = 0;
  std::uint64_t frame = 0;
  Kind kind = Kind::Joystick;
  glm::vec2 value{0.0f}; // joystick axes, pointer position or scroll delta
  PointerId pointer = 0;
  Key key = Key::Unknown;
  int line = 0; // 1-based line in the script
};

class ScriptedInput : public InputSource {
public:
  // Errors name the file and line, the field and what was expected and found:
  // "run.input:3: x: expected a number, found 'left'".
  static Result<ScriptedInput> Load(const std::filesystem::path& file);
  // `sourceName` stands for the file name in error messages.
  static Result<ScriptedInput> Parse(std::string_view text, std::string_view sourceName = "input");

  // Delivers the events due by this frame that were not delivered yet.
  void Feed(Input& input, const InputFrame& frame) override;
  // The events due by this frame that were not delivered yet, in line order, now counted as
  // delivered: for a source that delivers them another way (SdlScriptReplay).
  std::vector<const ScriptedEvent*> TakeDue(const InputFrame& frame);

  const std::vector<ScriptedEvent>& Events() const { return _events; }
  bool Finished() const; // every event has been delivered
  void Rewind();         // replay from the start

private:
  std::vector<ScriptedEvent> _events;  // in line order
  std::vector<std::size_t> _bySeconds; // indices into _events, by time
  std::vector<std::size_t> _byFrame;   // indices into _events, by frame
  std::size_t _nextSeconds = 0;
  std::size_t _nextFrame = 0;
};

} // namespace Engine
