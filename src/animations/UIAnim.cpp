/*
 * Connects a button's pointer events to the two motions a derived class supplies. Awake makes sure
 * there is a button and OnEnable subscribes to it, so Awake has to come first. The handlers hold a
 * Ref to the component and look it up at each event.
 */
#include "animations/UIAnim.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Animations {

// The unnamed parameter serves to pick the overload. The numbers must match the UIEvent values,
// and the array is static because the returned span points into it.
std::span<const Engine::EnumEntry> EnumEntries(UIEvent) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Click"}, {1, "Hover"}};
  return entries;
}

void UIAnim::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("eventType", eventType);
  v.Field("duration", duration);
}

void UIAnim::Awake() {
  SmartScript::Awake();
  // The search is by interface, so any button class implementing it will do, and further UIAnims
  // on the object share the button already there.
  if (!IsButtonRequired() || GetComponent<IUIAnimButton>()) return;
  // The button class belongs to the UI kit above this layer: it is created by its registered name.
  if (auto button = Engine::ComponentRegistry::Create(UIAnimButtonClassName))
    GetGameObject().AddComponent(std::move(button));
}

void UIAnim::OnEnable() {
  SmartScript::OnEnable();
  IUIAnimButton* button = GetComponent<IUIAnimButton>();
  if (!button) {
    Engine::Log::Error(ClassName() + " on '" + Name() + "' found no " + UIAnimButtonClassName + " to follow");
    return;
  }
  Engine::Ref<UIAnim> self(this);
  // Captures the Ref, not `this`, because the button's list may keep the handler after this
  // component is gone.
  auto positive = [self] {
    if (UIAnim* anim = self.Get()) anim->Positive();
  };
  auto negative = [self] {
    if (UIAnim* anim = self.Get()) anim->Negative();
  };
  if (eventType == UIEvent::Click) {
    button->PointerDownEvents().AddListener(positive);
    button->PointerUpEvents().AddListener(negative);
  } else {
    button->MouseEnterEvents().AddListener(positive);
    button->MouseExitEvents().AddListener(negative);
  }
}

} // namespace Quarn::Animations
