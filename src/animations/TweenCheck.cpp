#include "animations/TweenCheck.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace Quarn::Animations {

void TweenCheck::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_positive", _positive);
  v.Field("_negative", _negative);
}

void TweenCheck::OnEnable() {
  if (QAnimation* positive = _positive.Get()) positive->Tick.Subscribe(*this, [] { Engine::Log::Info("..."); });
}

void TweenCheck::KillBothAndRestart(const Engine::Ref<QAnimation>& which) {
  if (QAnimation* positive = _positive.Get()) positive->Kill();
  if (QAnimation* negative = _negative.Get()) negative->Kill();
  if (QAnimation* animation = which.Get()) animation->Restart();
}

void TweenCheck::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (!input) return;
  using Engine::Key;
  if (input->KeyPressed(Key::Up) || input->KeyPressed(Key::W)) KillBothAndRestart(_positive);
  if (input->KeyPressed(Key::Down) || input->KeyPressed(Key::S)) KillBothAndRestart(_negative);
}

} // namespace Quarn::Animations
