#pragma once
// Tutorial: the "touch to start" overlay. In the first frame in which a key or the primary pointer
// (the first finger, the left mouse button) is held it starts the level (a new running state on the
// game's state machine) and destroys its own object, so a later touch does nothing more.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

namespace Quarn::UI {

class Tutorial : public Core::GameStateMachineUser {
public:
  void Update() override;

private:
  bool _started = false; // the object goes at the end of the frame; one start per overlay
};

} // namespace Quarn::UI
