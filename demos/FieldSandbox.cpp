/*
 * Sums the counters of the scene's fields into the run report after each frame. Start gathers the
 * fields and subscribes to the storage's pick-up event; LateUpdate then reads the fields' own
 * running totals afresh, while the picked crates are counted here, event by event.
 */
#include "demos/FieldSandbox.h"

#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "fields/Field.h"
#include "fields/SpawnSpot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Facade = Quarn::Core::CommonGameplayFacade;

void FieldTally::Start() {
  // The list is taken once, so a field that appears later is not counted.
  for (Field* field : GetScene().FindAll<Field>()) _fields.emplace_back(field);
  if (Storage* store = Facade::_storage()) store->OnPickedProjectile.Subscribe(*this, [this] { ++_cratesPicked; });
  LateUpdate();
}

void FieldTally::LateUpdate() {
  int cut = 0, dropped = 0, regrown = 0, grown = 0;
  for (const Engine::Ref<Field>& ref : _fields) {
    const Field* field = ref.Get();
    if (!field) continue;
    cut += field->CropsCut();
    dropped += field->CratesDropped();
    regrown += field->Regrowths();
    const auto& spots = field->spawnSpots;
    // all_of is true for an empty list, so without the empty check a field with no spots would
    // count as grown.
    const bool allReady =
        !spots.empty() && std::all_of(spots.begin(), spots.end(), [](const Engine::Ref<SpawnSpot>& spot) {
          const SpawnSpot* live = spot.Get();
          return live && live->IsReady();
        });
    grown += allReady ? 1 : 0;
  }
  Engine::RunReport::Set("cropsCut", static_cast<double>(cut));
  Engine::RunReport::Set("cratesDropped", static_cast<double>(dropped));
  Engine::RunReport::Set("cratesPicked", static_cast<double>(_cratesPicked));
  Engine::RunReport::Set("fieldsRegrown", static_cast<double>(regrown));
  Engine::RunReport::Set("fieldsGrown", static_cast<double>(grown));
  const Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools();
  Engine::RunReport::Set("inField", tools && tools->InField());
  // Without camera tools this key is not written, whereas inField is reported as false.
  if (tools) Engine::RunReport::Set("cameraZoomTarget", static_cast<double>(tools->Target()));
}

void RegisterFieldSandboxTypes() { Engine::ComponentRegistry::Add<FieldTally>("FieldTally"); }
