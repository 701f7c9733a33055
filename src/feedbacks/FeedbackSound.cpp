#include "feedbacks/FeedbackSound.h"

#include "utilities/GameplaySugar.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackSound::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_delay", _delay);
  v.Field("SetParentNull", SetParentNull);
  v.Field("_player", _player);
}

void FeedbackSound::Play() {
  const Engine::Ref<FeedbackSound> self(this);
  Utilities::GameplaySugar::AfterCall(
      Utilities::QMath::RandomFloat(_delay),
      [self] {
        if (FeedbackSound* sound = self.Get()) sound->PlayNow();
      },
      [self] { return self.Get() != nullptr; });
}

void FeedbackSound::PlayNow() {
  Common::SoundPresetPlayer* player = _player.Get();
  if (!player) {
    Engine::Log::Error("FeedbackSound on " + GetGameObject().Name() + " has no sound player");
    return;
  }
  player->Play(AudioClip);
  ++_played;
  if (SetParentNull) player->GetTransform().SetParent(nullptr, true);
}

} // namespace Quarn
