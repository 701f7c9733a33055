#pragma once
// FadeAnimation: fades alpha to the end value. The target's MeshRenderer (world-space sprites are
// meshes in this engine) fades its material's alpha (switching alpha blending on), with no "from"
// mode. The UI graphics (Engine::UiGraphic: images, rounded and raw images, texts) of the target
// and its active children (target first, in hierarchy order) fade too, through UiGraphicFade,
// except those on objects marked AvoidChildrenFade (unless that is the animation's own object). With _isFrom the
// graphics start at the end value at once and fade back to their alpha. The first graphic's tween is the one returned
// (looped, paused and killed by the base); the others run once per build, untracked. With neither a renderer nor a
// graphic the build fails with "Can`t fade because there is no maskable or SpriteRenderer!".

#include "animations/QAnimation.h"

namespace Quarn::Animations {

class FadeAnimation : public QAnimation {
public:
  static constexpr const char* NothingToFadeError = "Can`t fade because there is no maskable or SpriteRenderer!";

protected:
  Engine::TweenHandle CreateTween() override;
};

} // namespace Quarn::Animations
