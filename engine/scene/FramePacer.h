#pragma once
// FramePacer: holds a window loop to the target frame rate (Time::TargetFrameRate) where vsync
// does not (a virtual display, a driver that ignores the swap interval). After each frame the
// loop asks how long to wait before starting the next one and sleeps that long; where vsync
// already held the frame back, the answer is about zero.
//
// Frames are due one period apart from the first, so a sleep that overshoots a little is made up
// by the next one and the average rate stays at the target. A frame that ran more than a period
// late starts a new schedule instead of leaving a debt of short frames to run back to back.
// A target of 0 or less means no cap. Times are seconds on any steady clock; no clock is read here.

namespace Engine {

class FramePacer {
public:
  // `frameStart` is when the frame that just ended began, `now` is the time after it.
  double PauseAfterFrame(double frameStart, double now, int targetFrameRate);

private:
  double _due = 0; // when the frame that just ended was due to start
  bool _scheduled = false;
};

} // namespace Engine
