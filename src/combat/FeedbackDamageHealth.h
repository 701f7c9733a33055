#pragma once
// FeedbackDamageHealth: hurts the context Target: when its object carries a Health, ApplyDamage
// with the Owner's object as attacker, `damage` and the alternate death effect. A Target without
// a Health is skipped silently; `damage` must be above 0 (Health rejects other amounts).

#include "feedbacks/FeedbackBase.h"

namespace Quarn {

class FeedbackDamageHealth : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float damage = 0;
};

} // namespace Quarn
