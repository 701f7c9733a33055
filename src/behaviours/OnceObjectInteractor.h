#pragma once
// OnceObjectInteractor<T>: a once-only interactor that accepts only objects carrying a T and hands
// that T to OnInteract. A touching object without a T is ignored and does not use the interactor
// up; CanInteract may refuse an object and leave the interactor waiting.

#include "behaviours/OnceObjectInteractorBase.h"

#include "engine/scene/GameObject.h"

namespace Quarn::Gameplay {

template <typename T> class OnceObjectInteractor : public OnceObjectInteractorBase {
protected:
  void CheckInteraction(Engine::GameObject& other) override {
    T* target = other.GetComponent<T>();
    if (!target || isObjectInside || !CanInteract(other)) return;
    isObjectInside = true;
    OnInteract(*target);
  }
  virtual bool CanInteract(Engine::GameObject&) { return true; }
  virtual void OnInteract(T& target) = 0;
};

} // namespace Quarn::Gameplay
