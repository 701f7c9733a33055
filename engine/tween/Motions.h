#pragma once
// The shapes of the punch, shake and jump motions, as pure functions of normalised time, so the
// builders in engine/tween/Tweens.h and anything else (a camera rig) share one definition.
//
// Punch: swings away along the punch vector and springs back. `vibrato` swings (at least one),
// each weaker than the last (strength falls linearly to 1/vibrato); the swings back go beyond
// the rest value by `elasticity` (0..1) of that strength. Ends exactly at rest.
// Shake: random offsets inside `strength` per axis, max(2, int(vibrato x duration)) of them;
// each direction turns from the opposite of the previous one by up to `randomness` degrees
// (0 = straight back and forth, 180 = anywhere); with fade-out the offsets shrink linearly to 0.
// Offsets are joined linearly (no snapping to whole units). Ends exactly at rest.
// Jump: `jumps` arcs of height 1 (parabolas) over t = 0..1, 0 at both ends of each arc.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

// Offsets at evenly spaced times 0, 1/(n-1), ..., 1; first and last are zero.
using MotionKeys = std::vector<glm::vec3>;

MotionKeys PunchKeys(const glm::vec3& punch, int vibrato, float elasticity);
MotionKeys ShakeKeys(const glm::vec3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                     const std::function<float()>& random01);

// Offset at time t (0..1) between evenly spaced keys; `smooth` eases each segment in and out.
glm::vec3 SampleMotion(const MotionKeys& keys, float t, bool smooth);

float JumpArc(float t, int jumps);

} // namespace Engine
