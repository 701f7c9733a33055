#pragma once
// QTime: the game's time scale, with the physics step kept in proportion, and the slow-motion
// effect. Frame-loop thread only; needs a running Engine::Runtime (and its TweenSystem for SlowMo).

namespace Quarn::Core {

class QTime {
public:
  static constexpr float FixedDeltaTimeFactor = 0.02f; // physics step per unit of time scale, seconds
  static constexpr float SlowMoTimeScale = 0.2f;
  static constexpr float SlowMoDuration = 1.5f;     // seconds of real time spent slowed down
  static constexpr float SlowMoLerpDuration = 0.3f; // seconds of each ramp

  // The engine's time scale.
  static float TimeScale();
  // Sets the engine's time scale to v and the physics step to v x FixedDeltaTimeFactor, so that
  // physics keeps the same number of steps per scaled second (0 stops both).
  static void SetTimeScale(float v);

  // Fire and forget: ramps the time scale from 1 to SlowMoTimeScale over SlowMoLerpDuration,
  // waits SlowMoDuration of real time, then ramps back to 1. The ramps are tweens in scaled time.
  // Runs as a task of the runtime, so it outlives a scene change. Calls do not cancel each
  // other: overlapping calls interleave their ramps.
  static void SlowMo();
};

} // namespace Quarn::Core
