#pragma once
// QButtonListener: base of the components that act when the QButton on their own object is
// clicked. When enabled it looks up that button, keeps it as Button() and adds OnClick to its
// Clicked list; when disabled it removes it again. An object without a QButton logs an error and
// the listener does nothing. Frame-loop thread only.

#include "ui/QButton.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace Quarn::UI {

class QButtonListener : public Core::SmartScript {
public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnClick() = 0;

  // The button found when last enabled (null when absent or destroyed).
  QButton* Button() const { return _button.Get(); }

private:
  Engine::Ref<QButton> _button;
  Engine::Subscription _clicked;
};

} // namespace Quarn::UI
