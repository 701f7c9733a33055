/*
 * Shows the fade object when the scene starts to be left. Start subscribes to SceneLoading, and
 * the handler starts ShowFade with the configured delay.
 */
#include "persistence/SceneTransitionAnimations.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Quarn::Core {

void SceneTransitionAnimations::VisitFields(Engine::FieldVisitor& v) { v.Field("_fadeOut", _fadeOut); }

void SceneTransitionAnimations::Start() {
  GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  if (!machine) return;
  // A Ref instead of a bare this lets the handler find out that the component is gone.
  Engine::Ref<SceneTransitionAnimations> self(this);
  machine->On<SceneLoading>(
      [self] {
        if (SceneTransitionAnimations* animations = self.Get())
          animations->StartRoutine(animations->ShowFade(CoreSettings::OrDefaults().nextLevelLoadDelay));
      },
      &GetGameObject());
}

Engine::Routine SceneTransitionAnimations::ShowFade(float delay) {
  if (delay > 0) co_await Engine::WaitRealSeconds{delay};
  // Looked up after the wait, since the object may have been destroyed meanwhile.
  if (Engine::GameObject* fade = _fadeOut.Get()) fade->SetActive(true);
}

} // namespace Quarn::Core
