#pragma once
// FeedbackSound: plays a sound at the event. After a delay drawn from `_delay` (0 at once,
// otherwise real seconds) the sound player `_player` plays the context AudioClip as a one-shot, or
// its own clip when the play brought none; then, with `SetParentNull`, the sound player's object
// is detached from its parent (world position kept) so that the sound outlives its owner.
// `_player` is a sound preset player set in data; a feedback without one reports the
// configuration error and plays nothing. Create() (an editing command, also for code) makes the
// child "SoundPresetPlayer" with an audio source and a sound preset player and keeps it in `_player`.
// A delayed sound whose feedback or player is destroyed first does not play.

#include "feedbacks/FeedbackBase.h"

#include "device/SoundPresetPlayer.h"

#include <glm/vec2.hpp>

namespace Quarn {

class FeedbackSound : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;
  Common::SoundPresetPlayer& Create();

  glm::vec2 _delay{0.0f};
  bool SetParentNull = true;
  Engine::Ref<Common::SoundPresetPlayer> _player;

  // Sounds this feedback has started (for tests and the headless summary).
  int Played() const { return _played; }

private:
  void PlayNow();
  int _played = 0;
};

} // namespace Quarn
