#pragma once
// ShowDebugConsoleOnClick: a button listener that opens the debug console's panel on click,
// asking the console's entry check first when one is set. Without a console (before the
// platform is installed) a click does nothing. No fields.

#include "ui/QButtonListener.h"

namespace Quarn::UI {

class ShowDebugConsoleOnClick : public QButtonListener {
public:
  void OnClick() override;
};

} // namespace Quarn::UI
