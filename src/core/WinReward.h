#pragma once
// The money reward per level, as steps by passed-level count (kept in CoreSettings::winReward).
// The reward itself is computed by the finish screens.

#include "engine/scene/FieldVisitor.h"

#include <vector>

namespace Quarn::Utils {

struct RewardChunk {
  int rewardIncrease = 0;  // added per passed level while this chunk applies
  int fromLevelNumber = 0; // first passed-level count at which it applies
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("rewardIncrease", rewardIncrease);
    v.Field("fromLevelNumber", fromLevelNumber);
  }
};

struct WinReward {
  std::vector<RewardChunk> _chunks{RewardChunk{50, 0}};
  float _startOffset = 50; // the reward before any level is passed
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("_chunks", _chunks);
    v.Field("_startOffset", _startOffset);
  }
};

} // namespace Quarn::Utils
