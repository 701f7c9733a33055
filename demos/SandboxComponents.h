#pragma once
// Components of the sandbox scene, the smallest playable check of the runtime: objects that
// move back and forth and a counter of frames and fixed steps that reports into the run summary.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>

class SandboxMover : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

private:
  glm::vec3 _velocity{1, 0, 0};
  float _range = 2;
  glm::vec3 _origin{0};
  float _travelled = 0;
};

class FrameCounter : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
  void FixedUpdate() override;
  int Frames() const { return _frames; }
  int FixedSteps() const { return _fixedSteps; }

private:
  std::string _reportKey = "countedFrames";
  int _frames = 0;
  int _fixedSteps = 0;
};
