/*
 * Turns a button click into a money credit of the data-set amount; without a progression database
 * the click does nothing.
 */
#include "ui/AddMoneyOnClick.h"

#include "persistence/GameProgressionDatabase.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::UI {

void AddMoneyOnClick::VisitFields(Engine::FieldVisitor& v) {
  QButtonListener::VisitFields(v);
  v.Field("_amount", _amount);
}

void AddMoneyOnClick::OnClick() {
  if (auto* db = Core::CommonGameplayFacade::_db()) db->AddMoney(_amount);
}

} // namespace Quarn::UI
