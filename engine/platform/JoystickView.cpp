/*
 * Paints the stick from values copied out of the JoystickControl. While a pointer holds it, each
 * Paint refreshes `_origin`, `_handle` and `_radius`; after release the last copies are drawn with
 * falling opacity until the fade ends. `_held` remembers the previous Paint, which is how the
 * moment of release is noticed. Shapes are painted back to front: base, ring, shadow, knob.
 */
#include "engine/platform/JoystickView.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiPainter.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr int kRingSegments = 48;

glm::vec4 Faded(const Color& color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

UiRect Square(glm::vec2 centre, float radius) { return {centre - glm::vec2(radius), glm::vec2(radius * 2)}; }

void Disc(UiPainter& painter, glm::vec2 centre, float radius, glm::vec4 color) {
  painter.RoundedRect(Square(centre, radius), glm::vec4(radius), color);
}

// A ring as convex quads between an inner and an outer circle.
void Ring(UiPainter& painter, glm::vec2 centre, float outer, float inner, glm::vec4 color) {
  const UiRect box = Square(centre, outer);
  // Polygon corners are fractions of `box`, whose half side is `outer`, so the outer circle has
  // radius 0.5. With outer 104 and inner 96 the inner circle gets 96 / 104 * 0.5, about 0.46.
  const float in = inner / outer * 0.5f;
  const UiSprite plain;
  for (int i = 0; i < kRingSegments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kRingSegments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kRingSegments;
    const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const std::array<glm::vec2, 4> quad = {glm::vec2(0.5f) + d0 * 0.5f, glm::vec2(0.5f) + d1 * 0.5f,
                                           glm::vec2(0.5f) + d1 * in, glm::vec2(0.5f) + d0 * in};
    painter.Polygon(box, quad, plain, color);
  }
}

} // namespace

void JoystickView::VisitFields(FieldVisitor& v) {
  UiGraphic::VisitFields(v);
  v.Field("_joystick", _joystick);
  v.Field("_baseColor", _baseColor);
  v.Field("_ringColor", _ringColor);
  v.Field("_knobColor", _knobColor);
  v.Field("_ringWidth", _ringWidth);
  v.Field("_knobRadius", _knobRadius);
  v.Field("_fadeDuration", _fadeDuration);
  // The ranges are written as negated conditions so that a NaN, which fails every comparison, is
  // rejected too.
  if (!(_ringWidth > 0 && _ringWidth < 1)) v.Reject("_ringWidth", "a fraction of the radius between 0 and 1");
  if (!(_knobRadius > 0)) v.Reject("_knobRadius", "a fraction of the radius above 0");
  if (!(_fadeDuration >= 0)) v.Reject("_fadeDuration", "seconds, 0 or more");
}

void JoystickView::Awake() { raycastTarget = false; }

const JoystickControl* JoystickView::Control() {
  if (const JoystickControl* control = _joystick.Get()) return control;
  return GetScene().FindFirst<JoystickControl>();
}

void JoystickView::Paint(UiPainter& painter, const UiRect&, float, float alpha) {
  const JoystickControl* control = Control();
  const bool held = control && control->GetJoystick().Source() == JoystickSource::Pointer;
  const double now = Time::RealTimeSinceStartup();
  if (held) {
    _origin = control->Origin();
    _handle = control->Handle();
    _radius = control->Settings().radius;
    _releasedAt.reset();
  } else if (_held) {
    // Reached only on the first Paint after the hold ends, so later frames do not restart the
    // fade.
    _releasedAt = now;
  }
  _held = held;

  float shown = 0;
  if (held) {
    shown = 1;
  } else if (_releasedAt && _fadeDuration > 0) {
    // With a duration of 0.25, 0.1 seconds after release gives 1 - 0.1 / 0.25 = 0.6. Past 0.25 the
    // result is negative and the clamp below makes it 0.
    shown = 1.0f - static_cast<float>(now - *_releasedAt) / _fadeDuration;
  }
  shown = std::clamp(shown, 0.0f, 1.0f) * alpha * color.a;
  _shownAlpha = shown;
  if (shown <= 0) {
    // Ends the fade for good, also when `alpha` or `color.a` is what brought the result to 0.
    _releasedAt.reset();
    return;
  }

  const float ring = _radius * _ringWidth;
  Disc(painter, _origin, _radius, Faded(_baseColor, shown));
  // The ring straddles the radius: at radius 100 and width 0.08 it runs from 96 to 104.
  Ring(painter, _origin, _radius + ring * 0.5f, _radius - ring * 0.5f, Faded(_ringColor, shown));
  const float knob = _radius * _knobRadius;
  // A soft shadow under the knob lifts it off the base.
  Disc(painter, _handle + glm::vec2(0, -knob * 0.12f), knob * 1.06f, Faded(Color{0, 0, 0, 0.25f}, shown));
  Disc(painter, _handle, knob, Faded(_knobColor, shown));
}

} // namespace Engine
