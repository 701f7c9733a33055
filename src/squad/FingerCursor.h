#pragma once
// FingerCursor: the tutorial hand that follows the pointer on screen. On its first frame it finds
// the main camera, takes the hand image's object, remembers its own local scale (`_startScale`)
// and sets the hand's alpha to 0. Every frame the hand's pivot goes to the pointer's screen
// position + `_followOffset` (x, y in pixels); on a press the hand fades to alpha 1 over
// `_fadeDuration` and scales to `_scaleTo` (uniform) over `_scaleDuration`; on a release it fades
// to 0 and scales back to `_startScale`. `_isAlwaysVisible` and `_fadeFrom` are designer data,
// not read. Without an input system the pointer never presses. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"

#include <glm/vec3.hpp>

class FingerCursor : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::UiImage> _hand;
  glm::vec3 _followOffset{0.0f};
  bool _isAlwaysVisible = false;
  float _scaleDuration = 0.1f;
  float _scaleTo = 0.8f;
  float _fadeDuration = 0.2f;
  float _fadeFrom = 0;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  const glm::vec3& StartScale() const { return _startScale; }

private:
  void Show(bool pressed);

  Engine::Ref<Engine::GameObject> _handTransform;
  Engine::Ref<Engine::Camera> _mainCamera;
  glm::vec3 _startScale{1.0f};
  Engine::TweenHandle _fade;
  Engine::TweenHandle _scale;
};
