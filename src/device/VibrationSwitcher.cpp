/*
 * Toggles the stored vibration preference and passes it on to the haptics facility and the cross.
 * Both are refreshed from the store, so SwitchVibration writes first; Start applies the saved
 * choice once without a click.
 */
#include "device/VibrationSwitcher.h"

#include "persistence/SaveStores.h"

#include "engine/haptics/HapticsSystem.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Common {

using Databases::SaveStores;

void VibrationSwitcher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("vibrationButton", vibrationButton);
  v.Field("cross", cross);
}

float VibrationSwitcher::Stored() {
  // A read that yields no value counts as 0, which leaves vibration off.
  return SaveStores::Report(SaveStores::Preferences().GetFloatOrReset(Vibration, 0.0f)).value_or(0.0f);
}

void VibrationSwitcher::ApplyToFacility() {
  if (Engine::Haptics* haptics = Engine::HapticsSystem::CurrentHaptics()) haptics->SetEnabled(Stored() == 1.0f);
}

void VibrationSwitcher::Awake() {
  _click.Add(vibrationButton.Get(), *this, "vibrationButton", &VibrationSwitcher::SwitchVibration);
  UpdateCross();
}

void VibrationSwitcher::OnDestroy() { _click.Remove(); }

void VibrationSwitcher::Start() { ApplyToFacility(); }

void VibrationSwitcher::SwitchVibration() {
  // 0 becomes 1 and everything else becomes 0, so a stray 0.5 would turn into 0.
  SaveStores::Report(SaveStores::Preferences().SetFloat(Vibration, Stored() == 0.0f ? 1.0f : 0.0f));
  ApplyToFacility();
  UpdateCross();
}

void VibrationSwitcher::UpdateCross() {
  if (Engine::GameObject* image = cross.Get()) image->SetActive(Stored() == 1.0f);
}

} // namespace Quarn::Common
