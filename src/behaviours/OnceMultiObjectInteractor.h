#pragma once
// OnceMultiObjectInteractor: a once-only interactor that accepts any touching object (unless
// CanInteract refuses it) and hands the object itself to OnInteract.

#include "behaviours/OnceObjectInteractorBase.h"

#include "engine/scene/GameObject.h"

namespace Quarn::Gameplay {

class OnceMultiObjectInteractor : public OnceObjectInteractorBase {
protected:
  void CheckInteraction(Engine::GameObject& other) override {
    if (isObjectInside || !CanInteract(other)) return;
    isObjectInside = true;
    OnInteract(other);
  }
  virtual bool CanInteract(Engine::GameObject&) { return true; }
  virtual void OnInteract(Engine::GameObject& target) = 0;
};

} // namespace Quarn::Gameplay
