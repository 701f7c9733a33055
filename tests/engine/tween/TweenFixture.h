#pragma once
// A manager made current for the test, a float to animate, and frame helpers with exact
// binary steps so times add up without rounding.

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

class TweenFixture : public ::testing::Test {
protected:
  TweenFixture() { Engine::TweenManager::SetCurrent(&manager); }
  ~TweenFixture() override { Engine::TweenManager::SetCurrent(nullptr); }

  // One frame of the normal phase; real time runs at `real` (the scaled delta when negative).
  void Frame(float scaled, float real = -1) {
    manager.Update(Engine::TweenUpdateType::Normal, scaled, real < 0 ? scaled : real);
  }
  void Run(float seconds, float step = 0.125f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) Frame(step);
  }

  // A linear float tween of `value` to `end`; counts setter calls.
  Engine::TweenHandle FloatTo(float end, float duration) {
    return Engine::Tweens::To<float>([this] { return value; },
                                     [this](const float& v) {
                                       value = v;
                                       ++sets;
                                     },
                                     end, duration)
        .SetEase(Engine::Ease::Linear);
  }

  Engine::TweenManager manager;
  float value = 0;
  int sets = 0;
};
