/*
 * Ties one reaction to one button's click list and remembers the subscription so that it can be
 * taken off.
 */
#include "device/ButtonClick.h"

#include "engine/core/Log.h"
#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace Quarn::Common {

void ButtonClick::Add(Engine::GameObject* button, const Engine::Component& owner, const char* field,
                      std::function<void()> reaction) {
  // Runs before the null check, so adding to a null button still detaches the earlier reaction.
  Remove();
  if (!button) return;
  auto* clickable = button->GetComponent<Engine::IUiButton>();
  if (!clickable) {
    Engine::Log::Error(owner.ClassName() + " on '" + owner.Name() + "': " + field +
                       ": expected an object with a UI button, found '" + button->Name() + "' without one");
    return;
  }
  // Kept as a component reference, which Remove casts back to the button interface; a destroyed
  // button then reads as null.
  _button = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(clickable));
  _subscription = clickable->ClickEvents().AddListener(std::move(reaction));
}

void ButtonClick::Remove() {
  if (Engine::Component* button = _button.Get())
    if (auto* clickable = dynamic_cast<Engine::IUiButton*>(button))
      clickable->ClickEvents().RemoveListener(_subscription);
  _button = {};
  _subscription = {};
}

} // namespace Quarn::Common
