/*
 * Forwards static time queries and settings to one shared TimeState that a caller installs by
 * pointer; with none installed, getters read an unchanging fallback and setters do nothing.
 */
#include "engine/scene/Time.h"

#include <cassert>

namespace Engine {

namespace {
TimeState* installedState = nullptr;
TimeState idle;
const TimeState& Read() { return installedState ? *installedState : idle; }
} // namespace

TimeState* Time::State() { return installedState; }
// Keeps the pointer, not a copy, so the state must outlive its installation; null sends reads back
// to the idle defaults.
void Time::Install(TimeState* state) { installedState = state; }

double Time::Now() { return Read().time; }
double Time::RealTimeSinceStartup() { return Read().realTime; }
double Time::FixedTime() { return Read().fixedTime; }
// With the default step, a 0.1 s frame reads 0.02 inside a fixed step and 0.1 outside it.
float Time::DeltaTime() { return Read().inFixedStep ? Read().fixedDeltaTime : Read().deltaTime; }
float Time::UnscaledDeltaTime() { return Read().realDeltaTime; }
float Time::FixedDeltaTime() { return Read().fixedDeltaTime; }
float Time::TimeScale() { return Read().timeScale; }
std::uint64_t Time::FrameCount() { return Read().frameCount; }
int Time::TargetFrameRate() { return Read().targetFrameRate; }
float Time::MaximumDeltaTime() { return Read().maximumDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
  assert(seconds > 0 && "Time::SetFixedDeltaTime: the fixed step must be positive");
  // Where asserts are compiled out, zero, negative or NaN leaves the previous step in place.
  if (installedState && seconds > 0) installedState->fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
  assert(scale >= 0 && "Time::SetTimeScale: the time scale cannot be negative");
  // Where asserts are compiled out, -0.5 is stored as 0 instead of being ignored.
  if (installedState) installedState->timeScale = scale < 0 ? 0 : scale;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
  if (installedState) installedState->targetFrameRate = framesPerSecond;
}

} // namespace Engine
