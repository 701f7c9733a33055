/*
 * Keeps a button's interactivity in step with the player's money. OnEnable subscribes to changes
 * and applies the current amount, and OnDisable ends the subscription. SetCost only stores and
 * displays the price, which takes effect at the next UpdateInteractivity.
 */
#include "ui/PurchaseButton.h"

#include "persistence/GameProgressionDatabase.h"
#include "utilities/QMath.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"

#include <string>

namespace Quarn::UI {

void PurchaseButton::VisitFields(Engine::FieldVisitor& v) {
  QButton::VisitFields(v);
  v.Field("priceLabel", priceLabel);
  v.Field("otherActivityAssociatedLabels", otherActivityAssociatedLabels);
  v.Field("_cost", _cost);
}

void PurchaseButton::SetCost(float cost) {
  if (auto* label = priceLabel.Get()) label->SetText(std::to_string(Utilities::QMath::Round(cost)) + "$");
  _cost = cost;
}

void PurchaseButton::OnEnable() {
  QButton::OnEnable();
  auto* db = Core::CommonGameplayFacade::_db();
  _db = db;
  if (!db) return;
  _money = db->Money.Changed.Subscribe(*this, [this](std::int64_t money) { UpdateInteractivity(money); });
  UpdateInteractivity(db->Money.Value());
}

void PurchaseButton::OnDisable() {
  // Goes through the reference kept by OnEnable instead of asking the facade again, so it reaches
  // the database that was subscribed to, or none if that is gone.
  if (auto* db = _db.Get()) db->Money.Changed.Unsubscribe(_money);
  _money = {};
  QButton::OnDisable();
}

void PurchaseButton::UpdateInteractivity(std::int64_t money) {
  // In double, every amount of money up to 2^53 compares exactly with the cost.
  const bool interactive = static_cast<double>(money) >= static_cast<double>(_cost);
  SetInteractive(interactive);
  const float alpha = interactive ? 1.0f : _disabledAlpha;
  // Runs even when SetInteractive returned early on an unchanged state, so the labels get their
  // alpha from the first call on.
  for (const auto& ref : otherActivityAssociatedLabels)
    if (auto* label = ref.Get()) label->SetAlpha(alpha);
}

} // namespace Quarn::UI
