#pragma once
// VibrationSwitcher: the settings screen's vibration switch. The state lives in the preference
// store under "Vibration" (1 or 0; a fresh install reads 0) and sets the running game's haptics
// facility's global switch: on exactly when the stored value is 1. The cross is shown exactly
// when the stored value is 1.
//
// The button: when created (Awake) the switcher adds SwitchVibration to the click list of the UI
// button on `vibrationButton`, and takes it off again when destroyed; as for SoundSwitcher, the
// button must not also name the action "VibrationSwitcher.SwitchVibration". `cross` is the
// object shown. The preference store is the save database's
// (persistence/SaveStores.h): without an open one, the calls throw its std::runtime_error.
// Frame-loop thread only.

#include "device/ButtonClick.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quarn::Common {

class VibrationSwitcher : public Engine::Component {
public:
  static constexpr const char* Vibration = "Vibration";

  Engine::Ref<Engine::GameObject> vibrationButton;
  Engine::Ref<Engine::GameObject> cross;

  void SwitchVibration();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  ButtonClick _click;
  static float Stored();
  static void ApplyToFacility();
  void UpdateCross();
};

} // namespace Quarn::Common
