#pragma once
// Game time of the running Runtime. Scaled time stops while TimeScale() is 0 (and with it the
// fixed steps); real time always runs. Inside FixedUpdate, DeltaTime() is the fixed step.
// Reading these without a Runtime returns zeros (TimeScale 1).

#include <cstdint>

namespace Engine {

struct TimeState {
  double time = 0;         // scaled seconds since start
  double realTime = 0;     // real seconds since start
  double fixedTime = 0;    // scaled time of the last fixed step
  float deltaTime = 0;     // scaled frame time
  float realDeltaTime = 0; // real frame time
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f; // caps one frame so a long stall does not spiral
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

class Time {
public:
  static double Now(); // scaled time since start
  static double RealTimeSinceStartup();
  static double FixedTime();
  static float DeltaTime(); // scaled; the fixed step inside FixedUpdate
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static float MaximumDeltaTime();

  // The state of the current Runtime (for the frame loop and tests).
  static TimeState* State();
  static void Install(TimeState* state);
};

} // namespace Engine
