/*
 * Ties an invoker to one player in both directions and counts the plays it asks for. Awake and
 * SetFeedback write the back-link; PlayOwner goes through Trigger, which resolves the reference
 * and gives null when there is nothing to play.
 */
#include "feedbacks/FeedbackInvokerBase.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace Quarn {

void FeedbackInvokerBase::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_feedback", _feedback);
}

void FeedbackInvokerBase::Awake() {
  if (FeedbackPlayer* player = _feedback.Get()) player->invoker = Engine::Ref<FeedbackInvokerBase>(this);
}

void FeedbackInvokerBase::SetFeedback(FeedbackPlayer* player) {
  _feedback = Engine::Ref<FeedbackPlayer>(player);
  // Rearms the one-time error, so a player that goes missing after this call is reported again.
  _reportedMissing = false;
  if (player) player->invoker = Engine::Ref<FeedbackInvokerBase>(this);
}

FeedbackPlayer* FeedbackInvokerBase::Trigger() {
  FeedbackPlayer* player = _feedback.Get();
  if (!player) {
    if (!_reportedMissing)
      Engine::Log::Error(ClassName() + " on '" + Name() + "': _feedback is not set (or was destroyed)");
    _reportedMissing = true;
    return nullptr;
  }
  ++_triggers;
  return player;
}

void FeedbackInvokerBase::PlayOwner() {
  // The own transform supplies both the context owner and the context position.
  if (FeedbackPlayer* player = Trigger()) player->Play(&GetTransform());
}

FeedbackPlayer& CreateFeedback(FeedbackInvokerBase& invoker) {
  Engine::GameObject& child = invoker.GetScene().CreateObject("Feed_", &invoker.GetTransform());
  auto& player = child.AddComponent<FeedbackPlayer>();
  invoker.SetFeedback(&player);
  return player;
}

} // namespace Quarn
