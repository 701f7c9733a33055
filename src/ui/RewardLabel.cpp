/*
 * Builds the part after the base's prefix: the level reward, a space and a coin sprite tag.
 */
#include "ui/RewardLabel.h"

#include "ui/ClaimRewardOnClick.h"

#include <string>

namespace Quarn::UI {

std::string RewardLabel::GetText() {
  return std::to_string(ClaimRewardOnClick::LevelReward()) + " <sprite name=\"coin\">";
}

} // namespace Quarn::UI
