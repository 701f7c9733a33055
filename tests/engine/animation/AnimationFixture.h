#pragma once
// A running engine with the animation types registered, a standard figure with an Animator,
// clips built in code, and angle helpers. Frames are 1/8 s so times add up exactly.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace AnimationTest {

// Degrees between two rotations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

inline glm::quat Euler(float x, float y, float z) { return Engine::Transform::EulerToQuat({x, y, z}); }

// A clip holding one rotation per joint for its whole length.
inline std::shared_ptr<const Engine::AnimationClip>
HoldClip(const char* name, std::initializer_list<std::pair<Engine::Joint, glm::vec3>> joints, float length = 1,
         bool loop = true) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->SetName(name);
  clip->SetLooping(loop);
  for (const auto& [joint, euler] : joints) clip->AddKeyEuler(joint, 0, euler);
  clip->SetLength(length);
  return clip;
}

// A clip turning one joint about X from `from` to `to` degrees over `length` seconds.
inline std::shared_ptr<const Engine::AnimationClip> SweepClip(const char* name, Engine::Joint joint, float from,
                                                              float to, float length, bool loop) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->SetName(name);
  clip->SetLooping(loop);
  clip->AddKeyEuler(joint, 0, {from, 0, 0});
  clip->AddKeyEuler(joint, length, {to, 0, 0});
  return clip;
}

class AnimatorFixture : public ::testing::Test {
protected:
  AnimatorFixture() {
    Engine::RegisterAnimationTypes();
    figure.AddComponent<Engine::Figure>();
    animator = &figure.AddComponent<Engine::Animator>();
  }

  void Frames(int count, double seconds = 0.125) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
  }
  glm::quat Local(Engine::Joint joint) const { return animator->JointTransform(joint)->LocalRotation(); }
  // The joint's angle about X, read back from its transform (for single-axis clips).
  float AngleX(Engine::Joint joint) const {
    const glm::quat q = Local(joint);
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
  }

  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  Engine::GameObject& figure = scene.CreateObject("Figure");
  Engine::Animator* animator = nullptr;
};

} // namespace AnimationTest
