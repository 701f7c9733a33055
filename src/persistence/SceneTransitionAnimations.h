#pragma once
// SceneTransitionAnimations: shows the `_fadeOut` object while the scene is left. On its first
// frame it subscribes to SceneLoading; when that state is entered, `_fadeOut` is activated after
// CoreSettings::nextLevelLoadDelay seconds of real time (at once when 0). A missing `_fadeOut`
// does nothing. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Quarn::Core {

class SceneTransitionAnimations : public SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void SetFadeOut(Engine::GameObject* fade) { _fadeOut = Engine::Ref<Engine::GameObject>(fade); }

private:
  Engine::Routine ShowFade(float delay);

  Engine::Ref<Engine::GameObject> _fadeOut;
};

} // namespace Quarn::Core
