/*
 * Connects input, start-up and trigger entries to event lists, or to the active state of one
 * object. The key and tap callers poll the input in Update, the delayed one waits in a routine,
 * and both trigger handlers share one test for a player.
 */
#include "behaviours/EventCallers.h"

#include "core/Unit.h"
#include "utilities/QMath.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Gameplay {

namespace {

bool CarriesPlayer(Engine::Collider& other) { return other.GetGameObject().GetComponent<Core::Player>() != nullptr; }

} // namespace

void DoActionOnKeyDown::VisitFields(Engine::FieldVisitor& v) {
  v.Field("keyCode", keyCode);
  // `_key` is derived from the name just visited. "None" is tested before the lookup so that it is
  // not rejected as an unknown name; after a rejection `_key` keeps its former value.
  if (keyCode == "None")
    _key = Engine::Key::Unknown;
  else if (const auto key = Engine::KeyFromName(keyCode); key && *key != Engine::Key::Unknown)
    _key = *key;
  else
    v.Reject("keyCode", "a key name such as \"Space\", \"F\" or \"Num1\", or \"None\"");
  v.Field("action", action);
}

void DoActionOnKeyDown::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (_key != Engine::Key::Unknown && input && input->KeyPressed(_key)) action.Invoke();
}

void DoActionOnStart::VisitFields(Engine::FieldVisitor& v) {
  v.Field("action", action);
  v.Field("delay", delay);
}

// The delay is drawn once, here, so the routine receives a fixed number of seconds.
void DoActionOnStart::Start() { StartRoutine(InvokeAfterDelay(Utilities::QMath::RandomFloat(delay))); }

Engine::Routine DoActionOnStart::InvokeAfterDelay(float seconds) {
  co_await Engine::WaitSeconds{seconds};
  action.Invoke();
}

void DoActionOnTap::VisitFields(Engine::FieldVisitor& v) { v.Field("action", action); }

void DoActionOnTap::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (!input) return;
  // Presses are counted before anything is invoked, so no listener runs while the pointers are
  // being walked. Two touches in one frame invoke the action twice.
  int began = 0;
  for (const Engine::Pointer& pointer : input->Pointers())
    if (pointer.pressed) ++began;
  for (int i = 0; i < began; ++i) action.Invoke();
}

void DoActionOnPlayerEnter::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_action", _action);
  v.Field("_once", _once);
  v.Field("_playerEntersCount", _playerEntersCount);
}

void DoActionOnPlayerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!CarriesPlayer(other)) return;
  // The counter doubles as the used-up mark, and as a visited field it can already start above 0.
  if (_once && _playerEntersCount > 0) return;
  // Raised before the invoke, so an entry caused by the action itself already counts as a repeat.
  ++_playerEntersCount;
  _action.Invoke();
}

void SetActivityOnPlayerEnter::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_activityStateOnPlayerEnter", _activityStateOnPlayerEnter);
  v.Field("_target", _target);
}

void SetActivityOnPlayerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!CarriesPlayer(other)) return;
  if (Engine::GameObject* target = _target.Get()) target->SetActive(_activityStateOnPlayerEnter);
}

} // namespace Quarn::Gameplay
