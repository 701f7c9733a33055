#pragma once
// Tween shortcuts on a Transform. Every tween built here has the transform as its target
// (TweenManager::Kill(&transform) stops them all, see KillTweens) and is linked to the transform's
// GameObject through a Ref: once the object is destroyed the tween is killed at its next update
// or control call, without touching the transform or running its callbacks again.
// Euler angles follow the Transform's convention (degrees, see engine/scene/Transform.h).
// Punches and shakes work on the local values and return them exactly to where they started.
// Built on TweenManager::Current() (the runtime's TweenSystem). Frame-loop thread only.

#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

namespace Engine {

TweenHandle DoMove(Transform& transform, const glm::vec3& end, float duration);
TweenHandle DoLocalMove(Transform& transform, const glm::vec3& end, float duration);
// FastBeyond360 tweens the Euler angles literally, so (0, 0, 720) turns twice.
TweenHandle DoRotate(Transform& transform, const glm::vec3& endDegrees, float duration,
                     Tweens::RotateMode mode = Tweens::RotateMode::Fast);
TweenHandle DoLocalRotate(Transform& transform, const glm::vec3& endDegrees, float duration,
                          Tweens::RotateMode mode = Tweens::RotateMode::Fast);
TweenHandle DoScale(Transform& transform, const glm::vec3& end, float duration); // local scale
TweenHandle DoScale(Transform& transform, float uniformEnd, float duration);
TweenHandle DoJump(Transform& transform, const glm::vec3& end, float power, int jumps, float duration);
TweenHandle DoLocalJump(Transform& transform, const glm::vec3& end, float power, int jumps, float duration);

TweenHandle DoPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DoPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1);
TweenHandle DoPunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1);

TweenHandle DoShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DoShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
TweenHandle DoShakeRotation(Transform& transform, float duration, const glm::vec3& strengthDegrees, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);

// Kills every tween whose target is this transform; returns how many.
int KillTweens(Transform& transform, bool complete = false);

} // namespace Engine
