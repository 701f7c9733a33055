#pragma once
// LastLevelSceneLoader: on its first frame opens the level saved as the progression database's
// LastSceneNumber, through SceneLoader::LoadLevel (which opens the gameplay scene). Meant for a
// first, non-level scene. Frame-loop thread only.

#include "core/SmartScript.h"

namespace Quarn::Core {

class LastLevelSceneLoader : public SmartScript {
public:
  void Start() override;
};

} // namespace Quarn::Core
