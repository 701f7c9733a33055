#pragma once
// TrackableValueUI<T>: shows a tracked value (persistence/TrackableValue.h) in a UI text and
// redraws it when it changes.
//   OnEnable   _trackable = FindTrackable(); remembers the local scales of the icon and the label;
//              _timeSinceStart = now (scaled); subscribes Redraw to Changed; Redraw(current value)
//   OnDisable  unsubscribes
//   Redraw(v)  with _numericAnimationDuration > 0: counts (below). Otherwise the label gets
//              ValueToText(v) and, when CanPunch(), the view punches.
//   counting   a number tweens from _lastDesired (0 the first time) to v over
//              _numericAnimationDuration after _numericAnimationDelay (negative counts as 0); each
//              update writes FloatToText(number); when it completes the view punches (no CanPunch
//              test). _lastDesired = v. T must be float, int or double, else the count throws
//              std::logic_error "If you want numeric animation, label also should be float or int!".
//   punch      Icon / Both with an icon: the icon back to its remembered scale, and it is the one
//              punched; Label / Both with a label: the label back to its remembered scale, and it
//              is punched instead; the previous punch is killed; the chosen transform gets the
//              shared UI punch (TweenSugar::PunchUI). None punches nothing.
// CanPunch(): more than 0.1 s of scaled time since last enabled, and a mode other than None.
// FindTrackable() implementations that return a value owned by a component set _trackableOwner,
// so that a view outliving that component neither reads nor unsubscribes from a dead value.
// Frame-loop thread only.

#include "ui/PunchMode.h"

#include "animations/TweenSugar.h"
#include "persistence/TrackableValue.h"
#include "utilities/QMath.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Quarn::UI {

inline constexpr const char* NumericAnimationTypeError =
    "If you want numeric animation, label also should be float or int!";

template <typename T> class TrackableValueUI : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override {
    SmartScript::VisitFields(v);
    v.Field("_label", _label);
    v.Field("_icon", _icon);
    v.Field("_punchMode", _punchMode);
    v.Field("_numericAnimationDuration", _numericAnimationDuration);
    v.Field("_numericAnimationDelay", _numericAnimationDelay);
  }

  void OnEnable() override {
    SmartScript::OnEnable();
    _trackable = FindTrackable();
    if (Engine::GameObject* icon = _icon.Get()) _iconOriginalLocalScale = icon->GetTransform().LocalScale();
    if (Engine::UiText* label = _label.Get()) _labelOriginalLocalScale = label->GetTransform().LocalScale();
    _timeSinceStart = static_cast<float>(Engine::Time::Now());
    if (!_trackable) return;
    _changed = _trackable->Changed.Subscribe(*this, [this](T value) { Redraw(value); });
    Redraw(_trackable->Value());
  }

  void OnDisable() override {
    if (_trackable && (!_trackableOwner.WasSet() || _trackableOwner.IsAlive()))
      _trackable->Changed.Unsubscribe(_changed);
    _changed = {};
    _trackable = nullptr;
    SmartScript::OnDisable();
  }

  void OnDestroy() override {
    _punchTween.Kill();
    _countTween.Kill();
    SmartScript::OnDestroy();
  }

  virtual Common::TrackableValue<T>* FindTrackable() = 0;
  virtual std::string ValueToText(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      std::ostringstream out;
      out << value;
      return out.str();
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  virtual std::string FloatToText(float value) { return std::to_string(Utilities::QMath::Round(value)); }

  bool CanPunch() const {
    return static_cast<float>(Engine::Time::Now()) - _timeSinceStart > 0.1f && _punchMode != PunchMode::None;
  }

  void Redraw(const T& value) {
    if (_numericAnimationDuration > 0) {
      Count(value);
      return;
    }
    SetLabel(ValueToText(value));
    if (CanPunch()) Punch();
  }

  Engine::UiText* Label() const { return _label.Get(); }
  const Engine::TweenHandle& PunchTween() const { return _punchTween; }

protected:
  void Count(const T& value) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
      const float desired = static_cast<float>(value);
      Engine::Ref<TrackableValueUI> self(this);
      _countTween = Engine::Tweens::Value<float>(_lastDesired, desired, _numericAnimationDuration,
                                                 [self](const float& number) {
                                                   if (auto* view = self.Get())
                                                     view->SetLabel(view->FloatToText(number));
                                                 })
                        .SetDelay(std::max(0.0f, _numericAnimationDelay))
                        .SetAlive([self] { return self.IsAlive(); })
                        .OnComplete([self] {
                          if (auto* view = self.Get()) view->Punch();
                        });
      _lastDesired = desired;
    } else {
      (void)value;
      throw std::logic_error(NumericAnimationTypeError);
    }
  }

  void Punch() {
    Engine::Transform* punched = nullptr;
    const bool icon = _punchMode == PunchMode::Icon || _punchMode == PunchMode::Both;
    const bool label = _punchMode == PunchMode::Label || _punchMode == PunchMode::Both;
    if (Engine::GameObject* iconObject = _icon.Get(); icon && iconObject) {
      iconObject->GetTransform().SetLocalScale(_iconOriginalLocalScale);
      punched = &iconObject->GetTransform();
    }
    if (Engine::UiText* text = _label.Get(); label && text) {
      text->GetTransform().SetLocalScale(_labelOriginalLocalScale);
      punched = &text->GetTransform();
    }
    _punchTween.Kill();
    _punchTween = {};
    if (punched) _punchTween = Animations::TweenSugar::PunchUI(*punched);
  }

  void SetLabel(const std::string& text) {
    if (Engine::UiText* label = _label.Get()) label->SetText(text);
  }

  Engine::Ref<Engine::UiText> _label;
  Engine::Ref<Engine::GameObject> _icon;
  PunchMode _punchMode = PunchMode::Icon;
  float _numericAnimationDuration = -1;
  float _numericAnimationDelay = 0;
  Common::TrackableValue<T>* _trackable = nullptr;
  Engine::Ref<Engine::Component> _trackableOwner;
  glm::vec3 _iconOriginalLocalScale{1};
  glm::vec3 _labelOriginalLocalScale{1};
  float _timeSinceStart = 0;
  float _lastDesired = 0;
  Engine::TweenHandle _punchTween;

private:
  Engine::TweenHandle _countTween;
  Engine::Subscription _changed;
};

} // namespace Quarn::UI
