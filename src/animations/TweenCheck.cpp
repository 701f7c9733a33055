/*
 * Lets a person switch between two animations from the keyboard. Update turns each key into a call
 * to KillBothAndRestart, and any reference that is unset or gone is skipped.
 */
#include "animations/TweenCheck.h"

#include "utilities/QInput.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Animations {

void TweenCheck::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_positive", _positive);
  v.Field("_negative", _negative);
}

void TweenCheck::OnEnable() {
  if (QAnimation* positive = _positive.Get()) positive->Tick.Subscribe(*this, [] { Engine::Log::Info("..."); });
}

void TweenCheck::KillBothAndRestart(const Engine::Ref<QAnimation>& which) {
  // Both are stopped before the restart, so the two do not drive a shared target at once.
  if (QAnimation* positive = _positive.Get()) positive->Kill();
  if (QAnimation* negative = _negative.Get()) negative->Kill();
  if (QAnimation* animation = which.Get()) animation->Restart();
}

void TweenCheck::Update() {
  // If both keys register in one frame, the second call wins: it kills the _positive just
  // restarted and leaves _negative running.
  if (Utilities::QInput::IsUpPressed()) KillBothAndRestart(_positive);
  if (Utilities::QInput::IsDownPressed()) KillBothAndRestart(_negative);
}

} // namespace Quarn::Animations
