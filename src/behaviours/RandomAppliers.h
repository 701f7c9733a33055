#pragma once
// One-shot random appliers: each acts once, on its first frame (Start), drawing through QMath (the
// game's one seeded generator), unless said otherwise.
//
//   RandomForcesApplier   an impulse of RandomPointInsideBox(_forceRange) x _forceAxes, then an
//                         impulse torque of RandomPointInsideBox(_torqueRange) x __torqueAxes, on
//                         the object's rigid body (none: nothing).
//   RandomRotationApplier rotates about its own axes by RandomPointInsideBox(_amplitude) x _axes
//                         degrees.
//   RandomScaleApplier    local scale = base x a uniform draw from _scaleRange; base is the local
//                         scale when `_isRelative`, else (1, 1, 1).
//   RandomSwiftApplier    position += RandomPointInsideBox(_amplitude) x _axes.
//   RandomMaterialApplier gives its MeshRenderer a random one of `_materials` (the framework's
//                         random pick) on its first frame and again whenever F goes down. No
//                         renderer or no materials: nothing.
//   RandomChildrenSwitcher deactivates every direct child, then activates one random pick and
//                         exposes it as ActiveObject (none without children). Switch() does it again.
//   ExplosionForceApplier each time it is enabled, at the next physics step (so that bodies enabled
//                         in the same frame exist), pushes every rigid body on its object and below
//                         with an explosion of a draw from `_force`, centred on `_origin` (its own
//                         object when unset), radius a draw from `_radius`, lift `_upwardsModifier`.
//                         `_showGizmoo`: the mean radius is drawn as a red sphere in the debug overlay.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/core/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Quarn::Gameplay {

class RandomForcesApplier : public Core::SmartScript {
public:
  float _forceRange = 0.0f;
  glm::vec3 _forceAxes{1.0f};
  float _torqueRange = 0.0f;
  glm::vec3 __torqueAxes{1.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

class RandomRotationApplier : public Core::SmartScript {
public:
  float _amplitude = 0.0f;
  glm::vec3 _axes{1.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

class RandomScaleApplier : public Core::SmartScript {
public:
  glm::vec2 _scaleRange{0.0f};
  bool _isRelative = false;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

class RandomSwiftApplier : public Core::SmartScript {
public:
  float _amplitude = 0.0f;
  glm::vec3 _axes{1.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

// A mesh material as data: the MeshRenderer's colour, blending and emission.
struct MaterialChoice {
  Engine::Color _color{1, 1, 1, 1};
  bool _alphaBlend = false;
  glm::vec3 _emission{0.0f};
  void VisitFields(Engine::FieldVisitor& v);
};

class RandomMaterialApplier : public Core::SmartScript {
public:
  std::vector<MaterialChoice> _materials;

  void Apply();
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

class RandomChildrenSwitcher : public Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> ActiveObject;

  void Switch();
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

class ExplosionForceApplier : public Core::SmartScript {
public:
  glm::vec2 _force{0.0f};
  glm::vec2 _radius{0.0f};
  float _upwardsModifier = 0.0f;
  Engine::Ref<Engine::GameObject> _origin;
  bool _showGizmoo = true;

  // The number of bodies the last explosion pushed.
  int LastPushed() const { return _lastPushed; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;

private:
  void Explode();
  bool _pending = false;
  int _lastPushed = 0;
};

} // namespace Quarn::Gameplay
