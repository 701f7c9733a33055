/*
 * Plays the object's audio source on a win, optionally with a random clip, and counts the plays.
 */
#include "feedbacks/PlayWinAudioOnWin.h"

#include "utilities/EnumerableSugar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlayWinAudioOnWin::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("_clips", _clips);
}

void PlayWinAudioOnWin::OnGameWin() {
  auto* source = Get<Engine::AudioSource>();
  if (!source) {
    Engine::Log::Error("PlayWinAudioOnWin on '" + Name() + "': no AudioSource on the object");
    return;
  }
  // The random pick needs at least one element; the clip is set before Play so this win already
  // uses it.
  if (!_clips.empty()) source->SetClip(Utilities::EnumerableSugar::GetRandomElement(_clips).Shared());
  source->Play();
  ++_plays;
}

} // namespace Quarn
