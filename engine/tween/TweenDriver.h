#pragma once
// What a tween animates. A driver reads its start values once, when the tween starts, and writes
// the animated value for a given eased progress. Drivers for numbers, vectors, colours,
// quaternions, punches, shakes and jumps come with the library (engine/tween/Tweens.h); write
// your own for anything else and hand it to TweenManager::Create.
// Drivers are called only from their tween, on the frame-loop thread, and never after the
// tween's liveness check (Tween::SetAlive) read false.

namespace Engine {

class TweenDriver {
public:
  virtual ~TweenDriver() = default;

  // Called once, when the tween first starts after its delay, or earlier when it is moved by
  // Goto or Complete. `relative` says whether end values are offsets from the start values.
  virtual void Startup(bool relative) = 0;

  // Writes the value for eased progress `eased` (0 = start, 1 = end, may leave 0..1 for
  // overshooting eases). `incrementalLoops` is how many whole loops lie behind this one in
  // incremental looping (0 otherwise): the value moves on by that many end-minus-start steps.
  virtual void Apply(float eased, int incrementalLoops) = 0;
};

} // namespace Engine
