#pragma once
// LevelSO: the level data asset (data/assets/levels/<name>.json): the experience each level-up
// needs, and data kept for designers that no gameplay code reads (the level's waves, its nominal
// length, the growth of the experience need, the number of level-ups).
// Shared read-only at run time.

#include "core/Wave.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

#include <vector>

class LevelSO {
public:
  static constexpr int LevelUps = 5; // not read

  std::vector<WaveRef> waves; // not read
  float totalDuration = 300;  // not read
  float baseXPToLevelUp = 100;
  float stepXPOnLevelUp = 50; // not read

  const std::vector<WaveRef>& Waves() const { return waves; }
  float TotalDuration() const { return totalDuration; }
  float BaseXPToLevelUp() const { return baseXPToLevelUp; }
  float StepXPOnLevelUp() const { return stepXPOnLevelUp; }

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("waves", waves);
    v.Field("totalDuration", totalDuration);
    if (totalDuration < 0) v.Reject("totalDuration", "seconds, 0 or more");
    v.Field("baseXPToLevelUp", baseXPToLevelUp);
    v.Field("stepXPOnLevelUp", stepXPOnLevelUp);
  }
};

using LevelRef = Engine::AssetRef<LevelSO>;
