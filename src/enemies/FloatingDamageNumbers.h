#pragma once
// FloatingDamageNumbers: shows each hit its object's Health takes as a number that rises over the
// object on the UI and fades.
//
// When created (Awake) it subscribes to its own Health's Damaged (the non-lethal hits), finds the
// scene's DamageTextRoot (absence allowed: the numbers then have no parent and are not drawn) and
// takes the main camera (tagged "MainCamera", else the first Camera; looked up again while
// absent). On each damage value:
//   1. the object's position becomes a screen point with that camera (no camera: nothing shows);
//   2. a copy of `damageText` is made there with no rotation, as a child of the text root; its
//      RectTransform is anchored at the root's bottom-left corner and placed on that point;
//   3. its UiText reads FormatDamage(value): a blank, then the value with at most one decimal;
//   4. it moves by three whole random offsets, each from -200 up to but not including 200 canvas
//      units (x, y, and z, which the UI does not show), in kDuration seconds with in-out sine
//      easing, and is destroyed when the move completes;
//   5. its text's alpha fades to 0 in kFadeDuration after kFadeDelay.
// The tweens are linked to the copy (scaled time) and stop if it is destroyed first. A template
// without a UiText is one error line per hit, and the copy is removed. Frame-loop thread only.

#include "enemies/DamageTextRoot.h"

#include "core/Unit.h"

#include "engine/render/Camera.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

class FloatingDamageNumbers : public Quarn::Core::Unit {
public:
  static constexpr float kDuration = 0.4f;
  static constexpr float kFadeDelay = 0.3f;
  static constexpr float kFadeDuration = 0.1f;
  static constexpr int kOffset = 200;

  Engine::AssetRef<Engine::ObjectTemplate> damageText;
  Engine::Ref<DamageTextRoot> textRoot;
  Engine::Ref<Engine::Camera> currentCamera;

  // " 12.5" for 12.5, " 3" for 3: a blank, then at most one decimal (halves away from zero).
  static std::string FormatDamage(float value);
  // Where the camera shows a world point, in screen pixels from the bottom left; none behind it.
  static std::optional<glm::vec2> ScreenPoint(const Engine::Camera& camera, const glm::vec3& world);

  void ShowDamage(float value);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};
