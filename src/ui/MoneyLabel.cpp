/*
 * Binds the tracked-value view to the progression database's Money: the base asks FindTrackable
 * for it on enable and formats amounts with ValueToText unless it is counting.
 */
#include "ui/MoneyLabel.h"

#include "persistence/GameProgressionDatabase.h"

#include "core/CommonGameplayFacade.h"

namespace Quarn::UI {

std::span<const Engine::EnumEntry> EnumEntries(PunchMode) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Icon"}, {1, "Label"}, {2, "Both"}, {3, "None"}};
  return entries;
}

void MoneyLabel::VisitFields(Engine::FieldVisitor& v) {
  TrackableValueUI<std::int64_t>::VisitFields(v);
  v.Field("_useDollarPostfix", _useDollarPostfix);
}

Common::TrackableValue<std::int64_t>* MoneyLabel::FindTrackable() {
  auto* db = Core::CommonGameplayFacade::_db();
  // The returned pointer points into the database, so its owner is recorded for the base's
  // OnDisable to check before unsubscribing.
  _trackableOwner = Engine::Ref<Engine::Component>(db);
  return db ? &db->Money : nullptr;
}

std::string MoneyLabel::ValueToText(const std::int64_t& value) {
  return std::to_string(value) + (_useDollarPostfix ? "$" : "");
}

} // namespace Quarn::UI
