#pragma once
// MoneyLabel: the money counter. Shows the progression database's Money rounded half to even,
// followed by "$" when _useDollarPostfix (12.4 -> "12$", 13.5 -> "14$"); while counting, the plain
// rounded numbers without "$".

#include "ui/TrackableValueUI.h"

namespace Quarn::UI {

class MoneyLabel : public TrackableValueUI<float> {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  Common::TrackableValue<float>* FindTrackable() override;
  std::string ValueToText(const float& value) override;

private:
  bool _useDollarPostfix = true;
};

} // namespace Quarn::UI
