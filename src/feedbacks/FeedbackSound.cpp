/*
 * Starts a sound through a preset player and can then cut that player loose from its parent. Play
 * only schedules PlayNow, which reads the clip once the delay is over.
 */
#include "feedbacks/FeedbackSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace Quarn {

void FeedbackSound::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_delay", _delay);
  v.Field("SetParentNull", SetParentNull);
  v.Field("_player", _player);
}

void FeedbackSound::Play() { AfterRandomDelay(_delay, &FeedbackSound::PlayNow); }

Common::SoundPresetPlayer& FeedbackSound::Create() {
  Engine::GameObject& child = GetScene().CreateObject("SoundPresetPlayer", &GetTransform());
  // Keeps the new source silent until PlayNow asks for a sound.
  child.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& player = child.AddComponent<Common::SoundPresetPlayer>();
  _player = Engine::Ref<Common::SoundPresetPlayer>(&player);
  return player;
}

void FeedbackSound::PlayNow() {
  Common::SoundPresetPlayer* player = _player.Get();
  if (!Require(player, "_player")) return;
  player->Play(AudioClip);
  ++_played;
  // Once detached, the player no longer follows this object, and later plays do not bring it back.
  if (SetParentNull) player->GetTransform().SetParent(nullptr, true);
}

} // namespace Quarn
