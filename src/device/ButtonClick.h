#pragma once
// ButtonClick: one reaction added to the click list of the UI button (Engine::IUiButton) on an
// object, for the switches of the settings screen. Add() when the owner is created, Remove() when
// it is destroyed. Frame-loop thread only.

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Quarn::Common {

class ButtonClick {
public:
  // Adds `owner.*reaction()` to the button on `button`; the call is skipped once `owner` is gone.
  // Nothing without an object; an object without a button logs an error naming `owner` and `field`.
  template <typename T> void Add(Engine::GameObject* button, T& owner, const char* field, void (T::*reaction)()) {
    const Engine::Ref<T> self(owner);
    Add(button, owner, field, [self, reaction] {
      if (T* target = self.Get()) (target->*reaction)();
    });
  }
  void Add(Engine::GameObject* button, const Engine::Component& owner, const char* field,
           std::function<void()> reaction);
  // Takes the reaction off again while the button exists.
  void Remove();

private:
  Engine::Ref<Engine::Component> _button;
  Engine::Subscription _subscription;
};

} // namespace Quarn::Common
