#pragma once
// Shared by the tween animation tests: a runtime on the shipped data folder with its tween system,
// a seeded generator, and helpers that run simulated time in 1/60 s frames.

#include "utilities/QMath.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace AnimationTest {

class AnimationFixture : public ::testing::Test {
protected:
  AnimationFixture() {
    Engine::Platform::RegisterTypes();
    Quarn::Utilities::QMath::Seed(1234);
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::TweenManager& tweens = Engine::TweenSystem::Install(runtime).Manager();
  Engine::Scene& scene = runtime.ActiveScene();

  double Now() const { return Engine::Time::Now(); }
  // Runs frames until scaled time has reached `seconds` (a whole frame at a time).
  void RunUntil(double seconds) {
    while (Engine::Time::Now() + 1e-9 < seconds) runtime.Frame();
  }
  void RunFor(double seconds) { RunUntil(Engine::Time::Now() + seconds); }
  void RunFrames(int frames) { runtime.RunFrames(frames); }
};

} // namespace AnimationTest
