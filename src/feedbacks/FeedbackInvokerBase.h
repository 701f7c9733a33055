#pragma once
// FeedbackInvokerBase: base of the components that play a FeedbackPlayer (`_feedback`) when
// something happens to their own object: the first frame, a delay, a timer, the end of a tween
// animation, a game state, a contact or overlap, a key, a ray hit. With them a scene wires its
// effects without code. Every play goes through the player, so its cooldown, delay and activity
// rules apply on top of the invoker's own timing; "owner" below is the invoker's own transform.
//
// The invoker writes itself into its player's `invoker` back-link when it is created (Awake, also
// for copies of a template). An invoker without a player logs one error line naming its object
// and the field the first time it would play, and plays nothing. Derived from
// GameStateMachineUser, so every invoker can take game-state hooks. Frame-loop thread only.

#include "feedbacks/FeedbackPlayer.h"

#include "core/GameStateMachineUser.h"

#include "engine/scene/Ref.h"

namespace Quarn {

class FeedbackInvokerBase : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

  FeedbackPlayer* Feedback() const { return _feedback.Get(); }
  void SetFeedback(FeedbackPlayer* player);
  // How many times this invoker asked its player to play (accepted or not by the player).
  int Triggers() const { return _triggers; }

protected:
  // The player, counted as one trigger; null (after one error line) when `_feedback` is not set.
  FeedbackPlayer* Trigger();
  // Play(owner) on the player.
  void PlayOwner();

  Engine::Ref<FeedbackPlayer> _feedback;

private:
  int _triggers = 0;
  bool _reportedMissing = false;
};

// The usual layout made in one step: a child object "Feed_" under the invoker's object with a
// FeedbackPlayer, stored in the invoker's `_feedback` (the player's back-link set). Returns it.
FeedbackPlayer& CreateFeedback(FeedbackInvokerBase& invoker);

} // namespace Quarn
