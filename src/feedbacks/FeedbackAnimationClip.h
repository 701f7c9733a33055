#pragma once
// FeedbackAnimationClip: plays a clip on an animation player (Engine::Animator). With `mask` set
// the mask is applied to layer 0 first; the clip is cross-faded in over `blend` seconds on layer
// 0, kept in `_state`, and its state speed drawn from `speed`. No player or no clip is a
// configuration error.

#include "feedbacks/FeedbackBase.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AvatarMask.h"
#include "engine/scene/AssetRef.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Quarn {

class FeedbackAnimationClip : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  Engine::Ref<Engine::Animator> _clipPlayer;
  Engine::AssetRef<Engine::AnimationClip> clip;
  glm::vec2 speed{1, 1};
  float blend = 0.3f;
  Engine::AssetRef<Engine::AvatarMask> mask;

  // The clip this feedback played last (null before the first play).
  const std::shared_ptr<const Engine::AnimationClip>& PlayingState() const { return _state; }

private:
  std::shared_ptr<const Engine::AnimationClip> _state;
};

} // namespace Quarn
