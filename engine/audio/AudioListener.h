#pragma once
// Where the player hears from: while enabled, the engine's listener follows this object's
// position and facing (updated in LateUpdate, so after everything has moved). With several
// listeners the last one enabled wins; when it is disabled the listener stays where it was.
// Does nothing without an AudioSystem.

#include "engine/scene/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Pushes the transform to the engine now (LateUpdate does this every frame).
  void Apply();
};

} // namespace Engine
