#pragma once
// MoneyLabel: the money counter. Shows the progression database's Money (an integer, every digit
// of it) followed by "$" when _useDollarPostfix ("12$"); while counting, the plain numbers
// without "$".

#include "ui/TrackableValueUI.h"

#include <cstdint>

namespace Quarn::UI {

class MoneyLabel : public TrackableValueUI<std::int64_t> {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  Common::TrackableValue<std::int64_t>* FindTrackable() override;
  std::string ValueToText(const std::int64_t& value) override;

private:
  bool _useDollarPostfix = true;
};

} // namespace Quarn::UI
