#pragma once
// PurchaseButton: a QButton that is interactive only while the player's money covers its cost.
// When enabled it subscribes UpdateInteractivity to the progression database's Money and calls it
// once with the current money; when disabled it unsubscribes. UpdateInteractivity(money) sets
// IsInteractive to money >= cost, then sets the alpha of every label in
// otherActivityAssociatedLabels to 1 (interactive) or _disabledAlpha.
// SetCost writes the price label as the cost rounded half to even followed by "$" (12.5 -> "12$").

#include "ui/QButton.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

#include <cstdint>
#include <vector>

namespace Quarn::Databases {
class GameProgressionDatabase;
}

namespace Quarn::UI {

class PurchaseButton : public QButton {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  float Cost() const { return _cost; }
  void SetCost(float cost);
  void UpdateInteractivity(std::int64_t money);

  Engine::Ref<Engine::UiText> priceLabel;
  std::vector<Engine::Ref<Engine::UiText>> otherActivityAssociatedLabels;

protected:
  float _cost = 0;

private:
  Engine::Ref<Databases::GameProgressionDatabase> _db;
  Engine::Subscription _money;
};

} // namespace Quarn::UI
