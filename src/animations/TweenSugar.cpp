/*
 * Plays punch and shake tweens from tuning records. The UI and gameplay variants pick a record
 * from TweenSettings at the moment of the call and pass it to Punch or Shake, which unpack it into
 * an engine tween and then apply the ease. Changed settings therefore affect the next tween, not
 * one already running.
 */
#include "animations/TweenSugar.h"

#include "animations/TweenSettings.h"

#include "engine/tween/TransformTweens.h"

namespace Quarn::Animations {

Engine::TweenHandle TweenSugar::Punch(Engine::Transform& target, const PunchData& data) {
  // The single amplitude is spread over all three axes: 0.2 becomes (0.2, 0.2, 0.2), which keeps
  // the pop uniform.
  Engine::TweenHandle tween =
      Engine::DoPunchScale(target, glm::vec3(data.amplitude), data.duration, data.vibrato, data.elasticity);
  tween.SetEase(data.ease);
  return tween;
}

Engine::TweenHandle TweenSugar::PunchUI(Engine::Transform& target) {
  return Punch(target, TweenSettings::OrDefaults().UIPunch);
}

Engine::TweenHandle TweenSugar::PunchGameplay(Engine::Transform& target) {
  return Punch(target, TweenSettings::OrDefaults().GameplayPunch);
}

Engine::TweenHandle TweenSugar::Shake(Engine::Transform& target, const ShakeData& data) {
  Engine::TweenHandle tween =
      Engine::DoShakePosition(target, data.duration, glm::vec3(data.amplitude), data.vibrato, data.randomness, true);
  tween.SetEase(data.ease);
  return tween;
}

// Without a loaded asset the shake records hold zeros, so duration and strength are both 0.
Engine::TweenHandle TweenSugar::ShakeUI(Engine::Transform& target) {
  return Shake(target, TweenSettings::OrDefaults().UIShake);
}

Engine::TweenHandle TweenSugar::ShakeGameplay(Engine::Transform& target) {
  return Shake(target, TweenSettings::OrDefaults().GameplayShake);
}

} // namespace Quarn::Animations
