#pragma once
// FeedbackPlayer: an ordered list of feedbacks (`_feels`) run together when somebody plays it.
//
// Every Play overload first writes its context (owner, position, target, clip) into every
// feedback of the list, enabled or not, and then performs Play():
//   1. a player whose own object is inactive by its own flag ignores the play;
//   2. with `_cooldown` > 0, a play less than `_cooldown` seconds of scaled game time after the
//      last accepted one is dropped (not queued); `_lastTimePlayed` starts at 0;
//   3. the run is handed to AfterCall(`_delay`): a delay of 0 runs the feedbacks before Play()
//      returns, any other delay after that many seconds of real time (it still runs while the
//      time scale is 0, and a run scheduled earlier sees the context of the latest play).
// A run detaches the player's object from its parent (`_nullParentOnPlayy`, world pose kept),
// counts `_plays`, logs "Feedback played: {name} {plays} times" with `_logPlay`, and calls Play()
// on each enabled feedback in list order (a feedback that throws is one error line naming the
// player's object, the kind and its object; the others still play). A run that is already
// scheduled happens even if the player's object is deactivated meanwhile.
// Destroyed players: a scheduled run whose player is destroyed (or marked for destruction) before
// the delay ends is cancelled; it never touches the player or its feedbacks. Feedbacks of the list
// that are gone are skipped.
// In data, `_feels` names objects by id; each entry takes the first feedback on that object, so
// give each kind its own (child) object. Frame-loop thread only.

#include "feedbacks/FeedbackBase.h"

#include "core/SmartScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Quarn {

class FeedbackInvokerBase;

class FeedbackPlayer : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;

  void Play();
  void Play(Engine::Transform* owner);
  void Play(Engine::Transform* owner, Engine::Transform* target);
  void Play(Engine::Transform* owner, const glm::vec3& position);
  void Play(Engine::Transform* owner, const glm::vec3& position, Engine::Transform* target);
  void Play(const Engine::AudioClipPtr& clip);
  void SetCooldown(float cooldown) { _cooldown = cooldown; }

  // Write-only context: each setter writes the same field of every feedback in the list at once.
  void SetPosition(const glm::vec3& position);
  void SetOwner(Engine::Transform* owner);
  void SetTarget(Engine::Transform* target);
  void SetAudioClip(const Engine::AudioClipPtr& clip);

  // Set up from code (tests, generated objects): the list replaces the edited one.
  void SetFeels(std::vector<Engine::Ref<FeedbackBase>> feels) { _feels = std::move(feels); }
  void SetDelay(float delay) { _delay = delay; }
  void SetNullParentOnPlay(bool on) { _nullParentOnPlayy = on; }
  void SetLogPlay(bool on) { _logPlay = on; }

  float Cooldown() const { return _cooldown; }
  float Delay() const { return _delay; }
  int Plays() const { return _plays; }
  float LastTimePlayed() const { return _lastTimePlayed; }
  const std::vector<Engine::Ref<FeedbackBase>>& Feels() const { return _feels; }

  // Back-link to the invoker that owns this player; kept for the editor, never read at run time.
  Engine::Ref<FeedbackInvokerBase> invoker;

private:
  void ExecuteFeedbacks();

  float _cooldown = 0;
  float _delay = 0;
  bool _nullParentOnPlayy = true;
  bool _logPlay = false;
  std::vector<Engine::Ref<FeedbackBase>> _feels;
  int _plays = 0;
  float _lastTimePlayed = 0;
};

} // namespace Quarn
