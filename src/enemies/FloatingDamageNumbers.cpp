/*
 * Turns the hits of a Health into short-lived UI texts. Awake fills the references that data left
 * unset and connects Damaged to ShowDamage. ShowDamage projects the object's position to screen
 * pixels, copies the template, converts the pixels to the root's units and starts one tween that
 * moves the copy and one that fades its text. Both tweens outlive the call, so they reach the copy
 * through weak references, and the end of the move removes it.
 */
#include "enemies/FloatingDamageNumbers.h"

#include "utilities/UniformDraw.h"

#include "combat/Health.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiText.h"

#include <cmath>
#include <cstdio>

namespace {

// Where the root's children are placed from: the root's bottom-left corner on screen and the
// screen pixels per unit of anchoredPosition there.
struct Placement {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
};

// The root's own RectTransform decides; without one, a canvas found through its parents gives the
// scale and the origin stays (0, 0). With neither, or no root, one unit is one pixel.
Placement PlacementIn(Engine::GameObject* root) {
  Placement placement;
  if (!root) return placement;
  if (const auto* rect = root->GetComponent<Engine::RectTransform>()) {
    placement.origin = rect->ScreenRect().min;
    placement.scale = rect->ScreenScale();
  } else if (const auto* canvas = root->GetComponentInParent<Engine::Canvas>()) {
    placement.scale = glm::vec2(canvas->ScaleFactor());
  }
  // ShowDamage divides by this scale, so a zero, negative or NaN value becomes 1.
  if (!(placement.scale.x > 0)) placement.scale.x = 1;
  if (!(placement.scale.y > 0)) placement.scale.y = 1;
  return placement;
}

} // namespace

void FloatingDamageNumbers::VisitFields(Engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("damageText", damageText);
  v.Field("textRoot", textRoot);
  v.Field("currentCamera", currentCamera);
}

void FloatingDamageNumbers::Awake() {
  if (auto* own = Get<Quarn::Gameplay::Health>())
    own->Damaged.Subscribe(*this, [this](float value) { ShowDamage(value); });
  if (!textRoot) textRoot = Engine::Ref<DamageTextRoot>(GetScene().FindFirst<DamageTextRoot>());
  if (!currentCamera) currentCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));
}

std::string FloatingDamageNumbers::FormatDamage(float value) {
  // Tenths rounded half away from zero, as a "0.#" pattern does.
  double tenths = std::round(static_cast<double>(value) * 10.0);
  if (tenths == 0) tenths = 0; // no "-0"
  char text[48];
  const long long whole = static_cast<long long>(tenths);
  // Tenths divisible by ten print without a decimal: 2.96 gives 29.6, rounded to 30, so " 3"; 12.5
  // gives 125, so " 12.5".
  if (whole % 10 == 0)
    std::snprintf(text, sizeof text, " %lld", whole / 10);
  else
    std::snprintf(text, sizeof text, " %.1f", tenths / 10.0);
  return text;
}

std::optional<glm::vec2> FloatingDamageNumbers::ScreenPoint(const Engine::Camera& camera, const glm::vec3& world) {
  const Engine::RenderCamera view = camera.View();
  const glm::vec2 screen(Engine::UiScreen::Size());
  // The viewport's z and w are used as fractions of the screen, so `size` is the camera's own area
  // in pixels and gives the aspect ratio.
  const glm::vec2 size = screen * glm::vec2(view.viewport.z, view.viewport.w);
  if (!(size.x > 0) || !(size.y > 0)) return std::nullopt;
  const glm::vec4 clip = view.ProjectionMatrix(size.x / size.y) * view.ViewMatrix() * glm::vec4(world, 1.0f);
  // In a perspective view w is zero or less at or behind the camera, where the division below
  // would fail or mirror the point.
  if (!(clip.w > 0)) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to 0..1, then into the camera's area: on a 1920-pixel width with viewport x and
  // width 0.5, ndc 0 gives 960 + 0.5 * 960 = 1440.
  return screen * glm::vec2(view.viewport.x, view.viewport.y) + (ndc * 0.5f + 0.5f) * size;
}

void FloatingDamageNumbers::ShowDamage(float value) {
  if (!currentCamera) currentCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));
  const Engine::Camera* camera = currentCamera.Get();
  const Engine::ObjectTemplate* source = damageText.Get();
  if (!camera || !source) return;
  const std::optional<glm::vec2> screen = ScreenPoint(*camera, GetTransform().Position());
  if (!screen) return;

  DamageTextRoot* root = textRoot.Get();
  Engine::GameObject* rootObject = root ? &root->GetGameObject() : nullptr;
  Engine::GameObject* copy = Engine::Instantiate(*source, glm::vec3(*screen, 0.0f), glm::quat(1, 0, 0, 0),
                                                 rootObject ? &rootObject->GetTransform() : nullptr);
  if (!copy) return;
  auto* text = copy->GetComponentInChildren<Engine::UiText>();
  if (!text) {
    Engine::Log::Error(ClassName() + " on '" + Name() + "': damageText: '" + damageText.Path() +
                       "': expected a UiText, found none");
    Engine::Destroy(*copy);
    return;
  }
  text->SetText(FormatDamage(value));

  // Drawn in the order x, y, z; the UI has no depth, so z only keeps the draws in step.
  const glm::vec2 offset(static_cast<float>(UniformDraw(-kOffset, kOffset)),
                         static_cast<float>(UniformDraw(-kOffset, kOffset)));
  UniformDraw(-kOffset, kOffset);

  const Engine::Ref<Engine::GameObject> object(copy);
  const Engine::Ref<Engine::RectTransform> rect(copy->GetComponent<Engine::RectTransform>());
  if (Engine::RectTransform* placed = rect.Get()) {
    const Placement placement = PlacementIn(rootObject);
    placed->SetAnchors({0, 0}, {0, 0});
    // Screen pixels become units from the root's corner, which the zero anchors above make the
    // reference point: pixel 960 with origin 160 and scale 2 gives 400.
    placed->anchoredPosition = (*screen - placement.origin) / placement.scale;
    Engine::Tweens::To<glm::vec2>([rect] { return rect.Get() ? rect.Get()->anchoredPosition : glm::vec2(0); },
                                  [rect](const glm::vec2& position) {
                                    if (Engine::RectTransform* live = rect.Get()) live->anchoredPosition = position;
                                  },
                                  placed->anchoredPosition + offset, kDuration)
        .SetEase(Engine::Ease::InOutSine)
        .SetAlive([object] { return object.Get() != nullptr; })
        .OnComplete([object] {
          if (Engine::GameObject* done = object.Get()) Engine::Destroy(*done);
        });
  } else {
    // No move tween exists here to destroy the copy on completion, so a timed destroy gives it the
    // same lifetime.
    Engine::Destroy(*copy, kDuration);
  }
  // The delay and the fade add up to 0.3 + 0.1 = 0.4 seconds, equal to kDuration, so the text
  // turns transparent just as the copy is removed.
  const Engine::Ref<Engine::UiText> label(text);
  Engine::Tweens::Fade([label] { return label.Get() ? label.Get()->Alpha() : 0.0f; },
                       [label](const float& alpha) {
                         if (Engine::UiText* live = label.Get()) live->SetAlpha(alpha);
                       },
                       0.0f, kFadeDuration)
      .SetDelay(kFadeDelay)
      .SetAlive([label] { return label.Get() != nullptr; });
}
