#pragma once
// Components of the `levelup` scene (data/scenes/levelup.json): a small squad walks over a trail
// of crates until the experience counter levels it up, the offer panel opens over the frozen
// fight, a press takes an offer and the walk goes on.
//   LevelUpTally  writes the run into the summary after every frame: "levelUps", "offers.<Kind>"
//                 (Member, Projectiles, Stats; each starts at 0), "members" (living squad
//                 members), "crates" (carried), "xp" (crates picked up), "panelOpen" (1 while the
//                 offer panel is shown), "gameSeconds" (scaled time, which stands still while the
//                 panel is open), "lastLevelUpAt" (real seconds of the last level-up),
//                 "cratesAtLevelUp" (carried then), "cratesOnPause" (carried at the end of that
//                 frame, the pick-up pass done), "cratesPaid" (for members taken) and
//                 "cratesAfterOffer" (carried once the last offer was applied)
// Frame-loop thread only.

#include "engine/scene/Component.h"

class LevelUpTally : public Engine::Component {
public:
  void Start() override;
  void LateUpdate() override;

private:
  bool _leveledUpThisFrame = false;
};

void RegisterLevelUpSandboxTypes();
