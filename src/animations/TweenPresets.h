#pragma once
// Plain tween presets a component can hold as a field and play on any transform: Move (world
// position, relative by default), Scale (uniform) and Rotation (Euler degrees the shortest way,
// local with isLocal). Play returns the started tween.

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace Quarn::Animations {

class AnimationSettingsBase {
public:
  virtual ~AnimationSettingsBase() = default;
  virtual Engine::TweenHandle Play(Engine::Transform& target) = 0;
};

class Move : public AnimationSettingsBase {
public:
  glm::vec3 to{0};
  float duration = 1;
  Engine::Ease ease = Engine::Ease::Linear;
  bool isRelative = true;

  Engine::TweenHandle Play(Engine::Transform& target) override;
  void VisitFields(Engine::FieldVisitor& v);
};

class Scale : public AnimationSettingsBase {
public:
  float to = 1;
  float duration = 1;
  Engine::Ease ease = Engine::Ease::Linear;
  bool isRelative = false;

  Engine::TweenHandle Play(Engine::Transform& target) override;
  void VisitFields(Engine::FieldVisitor& v);
};

class Rotation : public AnimationSettingsBase {
public:
  glm::vec3 to{0}; // Euler degrees
  float duration = 1;
  Engine::Ease ease = Engine::Ease::Linear;
  bool isRelative = false;
  bool isLocal = false;

  Engine::TweenHandle Play(Engine::Transform& target) override;
  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn::Animations
