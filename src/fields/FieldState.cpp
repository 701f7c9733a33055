/*
 * Polls an overlap every few frames and turns the result into two outputs: the camera tools'
 * in-field flag and the squad's speed. A check goes from the cast through the touched collider's
 * Seed to its field, and writes the outcome again each time, so no state here remembers whether
 * the squad was already in a field. A field whose last ready spot was cut counts as no field from
 * the next check on.
 */
#include "fields/FieldState.h"

#include "fields/Field.h"
#include "fields/Seed.h"

#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "squad/SquadComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Facade = Quarn::Core::CommonGameplayFacade;

void FieldState::VisitFields(Engine::FieldVisitor& v) {
  v.Field("fieldOverlap", fieldOverlap);
  v.Field("frmeSkips", frmeSkips);
  if (frmeSkips < 1) v.Reject("frmeSkips", "a frame count of 1 or more");
}

void FieldState::Start() {
  if (!fieldOverlap)
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': fieldOverlap: expected a SexyOverlap, found none; the squad never enters a field");
}

void FieldState::Update() {
  // The clamp keeps the modulo below from dividing by zero if code sets frmeSkips to 0 after
  // loading. With 5, frames 5 and 10 check and 6 to 9 do not.
  const auto skips = static_cast<std::uint64_t>(frmeSkips < 1 ? 1 : frmeSkips);
  if (Engine::Time::FrameCount() % skips == 0) CheckField();
}

Field* FieldState::CurrentField() const {
  const Quarn::Utilities::SexyOverlap* overlap = fieldOverlap.Get();
  const Engine::Collider* touched = overlap ? overlap->Touched() : nullptr;
  const Seed* seed = touched ? touched->GetGameObject().GetComponent<Seed>() : nullptr;
  Field* field = seed ? seed->Field.Get() : nullptr;
  return field && !field->GetReadySpots().empty() ? field : nullptr;
}

void FieldState::CheckField() {
  if (Quarn::Utilities::SexyOverlap* overlap = fieldOverlap.Get(); overlap && !overlap->AutoCastInUpdate())
    overlap->Cast();
  if (!CurrentField()) {
    NormalState();
    return;
  }
  // The flag goes first because setting it runs the squad's own speed rule; the field speed must
  // be the last word.
  if (Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools()) tools->SetInField(true);
  if (SquadComponent* squad = Facade::_squad()) {
    const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
    // SetSpeed takes the extra share, not the factor: 0.2 gives 1.2 times the base speed, and the
    // 0 used without settings gives the base speed itself.
    squad->SetSpeed(settings ? settings->fieldSpeedMultiplier : 0.0f);
  }
}

void FieldState::NormalState() {
  if (Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools()) {
    tools->SetInField(false);
    return;
  }
  if (SquadComponent* squad = Facade::_squad()) squad->UpdatePlayerSpeedAndCameraZoom();
}
