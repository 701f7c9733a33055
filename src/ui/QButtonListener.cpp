/*
 * Ties OnClick to the Clicked list of the button on the same object for as long as the component
 * is enabled.
 */
#include "ui/QButtonListener.h"

#include "engine/core/Log.h"

namespace Quarn::UI {

void QButtonListener::OnEnable() {
  SmartScript::OnEnable();
  QButton* button = Get<QButton>();
  _button = Engine::Ref<QButton>(button);
  if (!button) {
    Engine::Log::Error(ClassName() + " on '" + Name() + "' needs a QButton on its object");
    return;
  }
  // The callback holds a Ref instead of a raw this, so it finds null and does nothing once the
  // listener is destroyed.
  Engine::Ref<QButtonListener> self(this);
  _clicked = button->Clicked.AddListener([self] {
    if (QButtonListener* listener = self.Get()) listener->OnClick();
  });
}

void QButtonListener::OnDisable() {
  if (QButton* button = _button.Get()) button->Clicked.RemoveListener(_clicked);
  _clicked = {};
  SmartScript::OnDisable();
}

} // namespace Quarn::UI
