#pragma once
// FeedbackPutProjectile: flies a crate the store just took onto its slot of the pile. Played by
// the store's pick-up feedback player with Position = the slot (local to the pile's root, which
// is the crate's parent by then) and Target = the crate.
// Play: ChangeModel() on the target's ProjectileContainer; then, together, over
// `grabScaleDuration` with `ease`: a local jump to Position (height 1, one jump), a local rotation
// to (0, -90, 0) and a uniform scale to `projectileScale` when the crate stays shown (`leaveIt`),
// else to 0. A crate that is not shown goes back to its pool after `grabScaleDuration` seconds of
// real time and is restarted; the store keeps only its kind. A target without a crate: nothing.

#include "feedbacks/FeedbackBase.h"

#include "engine/tween/Ease.h"

class FeedbackPutProjectile : public Quarn::FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float projectileScale = 0.4f;
  float grabScaleDuration = 0.5f;
  Engine::Ease ease = Engine::Ease::Linear;
};
