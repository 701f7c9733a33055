#pragma once
// AddMoneyOnClick: a button listener that adds `_amount` to the progression database's Money on
// every click (the HUD's test button; a designer's shortcut for rewards). The amount is a whole
// number (money is an integer); the sum saturates at the ends of the 64-bit range.

#include "ui/QButtonListener.h"

namespace Quarn::UI {

class AddMoneyOnClick : public QButtonListener {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnClick() override;

private:
  int _amount = 10;
};

} // namespace Quarn::UI
