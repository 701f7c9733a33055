#pragma once
// The money reward per level, as steps by passed-level count (kept in CoreSettings::winReward).
// GetRewardForCurrentLevel gives the reward for a passed-level count (-1: the saved count, read
// through SavedPassedLevels); Gameplay::Level::Reward applies the level's multiplier to it. A table read from a file
// has at least one chunk, the chunks in rising fromLevelNumber and no negative increase; anything else fails the load.

#include "engine/scene/FieldVisitor.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Quarn::Utils {

struct RewardChunk {
  int rewardIncrease = 0;  // added per passed level while this chunk applies
  int fromLevelNumber = 0; // first passed-level count at which it applies
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("rewardIncrease", rewardIncrease);
    if (rewardIncrease < 0) v.Reject("rewardIncrease", "an increase of 0 or more (the reward never falls)");
    v.Field("fromLevelNumber", fromLevelNumber);
  }
};

struct WinReward {
  std::vector<RewardChunk> _chunks{RewardChunk{50, 0}};
  float _startOffset = 50; // the reward before any level is passed
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("_chunks", _chunks);
    if (_chunks.empty()) v.Reject("_chunks", "at least one reward chunk");
    for (std::size_t i = 1; i < _chunks.size(); ++i)
      if (_chunks[i].fromLevelNumber <= _chunks[i - 1].fromLevelNumber) {
        v.Reject("_chunks", "chunks in rising fromLevelNumber");
        break;
      }
    v.Field("_startOffset", _startOffset);
  }

  static constexpr int kSavedPassedLevels = -1;

  // Where the saved passed-level count is read: the save lives above this module, so the
  // persistence module installs the reader (RegisterPersistenceTypes). Frame-loop thread only.
  static std::function<int()>& SavedPassedLevels() {
    static std::function<int()> reader;
    return reader;
  }

  // _startOffset, plus for each passed level i (1..passedLevels) the rewardIncrease of the last
  // chunk in array order whose fromLevelNumber is at most i (none applies: 0). -1 stands for the
  // saved passed-level count; other counts below 0 give _startOffset.
  float GetRewardForCurrentLevel(int passedLevels) const {
    if (passedLevels == kSavedPassedLevels) {
      const std::function<int()>& saved = SavedPassedLevels();
      if (!saved)
        throw std::logic_error("WinReward: the reward for the saved passed-level count (-1) needs the save's "
                               "reader; call RegisterPersistenceTypes() (RegisterGameTypes() does) first");
      passedLevels = saved();
    }
    float reward = _startOffset;
    for (int i = 1; i <= passedLevels; ++i) {
      int increase = 0;
      for (const RewardChunk& chunk : _chunks)
        if (chunk.fromLevelNumber <= i) increase = chunk.rewardIncrease;
      reward += static_cast<float>(increase);
    }
    return reward;
  }
};

} // namespace Quarn::Utils
