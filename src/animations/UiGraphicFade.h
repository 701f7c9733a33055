#pragma once
// UiGraphicFade: how FadeAnimation reaches the engine's UI graphics (Engine::UiGraphic: UiImage,
// RoundedImage, RawImage, UiText). It finds the graphics a fade on an object covers and fades the
// alpha of their colour as tweens, so the engine's UI needs to know nothing about animations.
// Frame-loop thread only; needs the runtime's TweenSystem.

#include "engine/tween/TweenHandle.h"

#include <vector>

namespace Engine {
class GameObject;
class UiGraphic;
} // namespace Engine

namespace Quarn::Animations {

class UiGraphicFade {
public:
  // The graphics on `target` and its active children, target first, in hierarchy order, leaving
  // out those on objects marked AvoidChildrenFade unless that object is `fadeOwner` (the object
  // carrying the fade).
  static std::vector<Engine::UiGraphic*> Collect(Engine::GameObject& target, const Engine::GameObject& fadeOwner);

  // A playing fade of the graphic's alpha to `to` over `duration`; with `from` the alpha is set to
  // `to` at once and fades back to what it was. The tween targets the graphic and dies with it.
  static Engine::TweenHandle Fade(Engine::UiGraphic& graphic, float to, float duration, bool from);
};

} // namespace Quarn::Animations
