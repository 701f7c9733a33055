#pragma once
// MaskableGraphic: what fades need of a UI graphic, a colour with alpha. The UI kit's images and
// texts derive from it; until the UI canvas exists, PlaceholderGraphic stands in for one (it only
// keeps its colour). AvoidChildrenFade keeps a graphic out of a fade played on a parent.

#include "engine/core/Color.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Quarn::Animations {

class MaskableGraphic : public Engine::Component {
public:
  virtual Engine::Color GetColor() const = 0;
  virtual void SetColor(const Engine::Color& color) = 0;

  float Alpha() const { return GetColor().a; }
  void SetAlpha(float alpha) {
    Engine::Color color = GetColor();
    color.a = alpha;
    SetColor(color);
  }
};

class PlaceholderGraphic : public MaskableGraphic {
public:
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("_color", _color); }
  Engine::Color GetColor() const override { return _color; }
  void SetColor(const Engine::Color& color) override { _color = color; }

private:
  Engine::Color _color = Engine::Color::White();
};

// Marker: a fade on a parent leaves this object's graphics alone (unless the fade sits on this object).
class AvoidChildrenFade : public Engine::Component {};

} // namespace Quarn::Animations
