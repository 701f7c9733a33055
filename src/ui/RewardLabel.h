#pragma once
// RewardLabel: the win window's reward text, "+<reward>" with the coin sprite after it (the money
// ClaimRewardOnClick credits in this scene). Drawn once, on its first frame: the window opens
// after the win has counted the passed level, so it shows the amount the claim pays.

#include "ui/LabelBase.h"

namespace Quarn::UI {

class RewardLabel : public LabelBase {
public:
  float UpdateRate() const override { return 0; }
  std::string GetText() override;
};

} // namespace Quarn::UI
