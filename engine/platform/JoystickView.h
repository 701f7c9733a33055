#pragma once
// Draws the on-screen joystick the way phone players expect it: while a finger (or the mouse)
// holds the stick, a base ring sits where the finger went down and a knob follows the finger
// inside it; on release both stay where they were and fade out over `_fadeDuration` seconds of
// real time. Keys, gamepads and scripted axes steer without showing anything.
//
// A UI graphic: put it below a Canvas (on the canvas object itself, or on a child without a
// RectTransform). Its own rectangle is ignored: the joystick's positions and radius are screen
// pixels. It never takes the pointer's ray, whatever `raycastTarget` says in the file, so the
// stick under it still grabs presses. `_joystick` names the JoystickControl to show; unset, the
// scene's first enabled one.
//
// Everything happens inside Paint, during UiSystem::Draw: a run that never draws (headless,
// tests without GL) keeps no state and spends nothing on it, and a run that draws only once at
// its end (a headless screenshot) shows the stick only if a finger holds it on that frame.

#include "engine/core/Color.h"
#include "engine/input/JoystickControl.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiGraphic.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Engine {

class JoystickView : public UiGraphic {
public:
  JoystickView() { raycastTarget = false; }

  Ref<JoystickControl> _joystick;
  Color _baseColor{0.08f, 0.1f, 0.14f, 0.28f}; // the disc inside the ring
  Color _ringColor{1, 1, 1, 0.75f};
  Color _knobColor{1, 1, 1, 0.9f};
  float _ringWidth = 0.08f;  // fraction of the joystick's radius
  float _knobRadius = 0.42f; // fraction of the joystick's radius
  float _fadeDuration = 0.25f;

  // How opaque the last Paint drew the stick (0: not drawn).
  float ShownAlpha() const { return _shownAlpha; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;

private:
  const JoystickControl* Control();

  glm::vec2 _origin{0};
  glm::vec2 _handle{0};
  float _radius = 0;
  bool _held = false;
  std::optional<double> _releasedAt; // real time the finger was first seen gone
  float _shownAlpha = 0;
};

} // namespace Engine
