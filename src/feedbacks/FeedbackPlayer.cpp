/*
 * Fans one play out to a list of feedbacks. The Play overloads write their context into the
 * feedbacks and end in Play(), which tests activity and cooldown and hands ExecuteFeedbacks to
 * AfterCall. The context lives in the feedbacks and not in the run, so even a play that is then
 * dropped has already overwritten it.
 */
#include "feedbacks/FeedbackPlayer.h"

#include "utilities/GameplaySugar.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <exception>
#include <string>

namespace Quarn {

namespace {
// A null transform becomes an empty reference, so a null owner or target clears the one left by an
// earlier play.
Engine::Ref<Engine::GameObject> ObjectOf(Engine::Transform* transform) {
  return transform ? Engine::Ref<Engine::GameObject>(&transform->GetGameObject()) : Engine::Ref<Engine::GameObject>();
}
} // namespace

void FeedbackPlayer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_cooldown", _cooldown);
  v.Field("_delay", _delay);
  v.Field("_nullParentOnPlayy", _nullParentOnPlayy);
  v.Field("_logPlay", _logPlay);
  v.Field("_feels", _feels);
  v.Field("_plays", _plays);
  v.Field("_lastTimePlayed", _lastTimePlayed);
}

void FeedbackPlayer::SetPosition(const glm::vec3& position) {
  for (const auto& feel : _feels)
    if (FeedbackBase* feedback = feel.Get()) feedback->Position = position;
}

void FeedbackPlayer::SetOwner(Engine::Transform* owner) {
  const auto object = ObjectOf(owner);
  for (const auto& feel : _feels)
    if (FeedbackBase* feedback = feel.Get()) feedback->Owner = object;
}

void FeedbackPlayer::SetTarget(Engine::Transform* target) {
  const auto object = ObjectOf(target);
  for (const auto& feel : _feels)
    if (FeedbackBase* feedback = feel.Get()) feedback->Target = object;
}

void FeedbackPlayer::SetAudioClip(const Engine::AudioClipPtr& clip) {
  for (const auto& feel : _feels)
    if (FeedbackBase* feedback = feel.Get()) feedback->AudioClip = clip;
}

void FeedbackPlayer::Play(Engine::Transform* owner) {
  SetOwner(owner);
  // With a null owner the feedbacks keep the position of an earlier play; target and clip are left
  // as they were in any case.
  if (owner) SetPosition(owner->Position());
  Play();
}

void FeedbackPlayer::Play(Engine::Transform* owner, Engine::Transform* target) {
  SetOwner(owner);
  if (owner) SetPosition(owner->Position());
  SetTarget(target);
  Play();
}

void FeedbackPlayer::Play(Engine::Transform* owner, const glm::vec3& position) {
  SetOwner(owner);
  SetPosition(position);
  Play();
}

void FeedbackPlayer::Play(Engine::Transform* owner, const glm::vec3& position, Engine::Transform* target) {
  SetOwner(owner);
  SetPosition(position);
  SetTarget(target);
  Play();
}

void FeedbackPlayer::Play(const Engine::AudioClipPtr& clip) {
  SetAudioClip(clip);
  Play();
}

void FeedbackPlayer::Play() {
  // Tested before the cooldown, so a play ignored here does not use it up.
  if (!GetGameObject().ActiveSelf()) return;
  if (_cooldown > 0) {
    const float now = static_cast<float>(Engine::Time::Now());
    // With `_cooldown` 0.5 and the last accepted play at 10.0, a play at 10.3 is dropped and
    // leaves the stamp alone, so one at 10.5 passes.
    if (now - _lastTimePlayed < _cooldown) return;
    // Stamped on acceptance and not when the delayed run happens, so `_delay` does not lengthen
    // the cooldown.
    _lastTimePlayed = now;
  }
  // The callbacks hold a reference instead of `this`, because the player may be destroyed while
  // the delay runs.
  const Engine::Ref<FeedbackPlayer> self(this);
  Utilities::GameplaySugar::AfterCall(
      _delay,
      [self] {
        if (FeedbackPlayer* player = self.Get()) player->ExecuteFeedbacks();
      },
      [self] {
        const FeedbackPlayer* player = self.Get();
        // An object marked for destruction can still be reached through its reference, hence the
        // two extra tests.
        return player && !player->IsDestroyPending() && !player->GetGameObject().IsDestroyPending();
      });
}

void FeedbackPlayer::ExecuteFeedbacks() {
  // Comes before the feedbacks, so they run with the player's object already outside its old
  // parent.
  if (_nullParentOnPlayy) GetTransform().SetParent(nullptr, true);
  ++_plays;
  if (_logPlay)
    Engine::Log::Info("Feedback played: " + GetGameObject().Name() + " " + std::to_string(_plays) + " times");
  // A copy: a feedback may rebuild the list it was run from (a player on a spawned copy).
  const auto feels = _feels;
  for (const auto& feel : feels) {
    FeedbackBase* feedback = feel.Get();
    // Read during the run, so a feedback that an earlier entry of the same list has just disabled
    // is skipped.
    if (!feedback || !feedback->IsEnabled()) continue;
    // One kind that throws costs only its own effect: the rest of the run still plays.
    try {
      feedback->Play();
    } catch (const std::exception& error) {
      Engine::Log::Error("FeedbackPlayer on '" + GetGameObject().Name() +
                         "': " + Engine::ComponentRegistry::NameOf(*feedback) + " on '" +
                         feedback->GetGameObject().Name() + "' failed: " + error.what());
    }
  }
}

} // namespace Quarn
