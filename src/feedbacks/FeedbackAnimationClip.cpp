/*
 * Starts a clip on layer 0 once both references are present, then adjusts the state it started.
 * The speed is drawn anew for each play.
 */
#include "feedbacks/FeedbackAnimationClip.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackAnimationClip::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_clipPlayer", _clipPlayer);
  v.Field("clip", clip);
  v.Field("speed", speed);
  v.Field("blend", blend);
  v.Field("mask", mask);
}

void FeedbackAnimationClip::Play() {
  Engine::Animator* player = _clipPlayer.Get();
  if (!Require(player, "_clipPlayer") || !Require(clip.Get(), "clip")) return;
  if (const Engine::AvatarMask* layerMask = mask.Get()) player->SetLayerMask(0, *layerMask);
  player->CrossFade(clip.Shared(), blend, 0);
  _state = clip.Shared();
  // Comes after the cross-fade because the call names the layer, not the clip.
  player->SetStateSpeed(0, Utilities::QMath::RandomFloat(speed));
}

} // namespace Quarn
