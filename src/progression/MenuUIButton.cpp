/*
 * Plays a punch on the button's scale at each press while the component is enabled. OnEnable needs
 * the reference that Awake may have filled in, and stores its subscription in _press so that
 * OnDisable removes that listener and leaves others on the same button alone.
 */
#include "progression/MenuUIButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

void MenuUIButton::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("button", button);
  v.Field("priceText", priceText);
  v.Field("levelText", levelText);
}

void MenuUIButton::Awake() {
  // Fills in just an empty reference, so a button set in data wins over the one on this object.
  if (!button.Get()) button = Engine::Ref<Quarn::UI::QButton>(Get<Quarn::UI::QButton>());
}

void MenuUIButton::OnEnable() {
  Quarn::UI::QButton* target = button.Get();
  if (!target) return;
  const Engine::Ref<MenuUIButton> self(this);
  _press = target->Clicked.AddListener([self] {
    if (MenuUIButton* owner = self.Get()) owner->Punch();
  });
}

void MenuUIButton::OnDisable() {
  if (Quarn::UI::QButton* target = button.Get()) target->Clicked.RemoveListener(_press);
  // Cleared so that a later disable does not hand over an old subscription.
  _press = {};
}

void MenuUIButton::Punch() {
  // A punch still swinging ends first, back at the button's own scale.
  _punch.Kill(true);
  _punch = Engine::DoPunchScale(GetGameObject().GetTransform(), glm::vec3(PunchScale), PunchSeconds, 1, 1);
  _punch.SetRealTime();
}
