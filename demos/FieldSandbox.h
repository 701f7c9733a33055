#pragma once
// Components of the `field` scene (data/scenes/field.json): the squad walking through fields of
// wheat and corn, cutting them for crates that fly onto its pile, beside a timed crate drop and a
// supply trigger.
//   FieldTally  writes the fields into the run summary after every frame: "cropsCut",
//               "cratesDropped" (by the fields' cuts), "cratesPicked" (crates the store took up),
//               "fieldsRegrown" (regrowths finished), "fieldsGrown" (fields whose every spot is
//               ready now), "inField" (the camera tools' flag), "cameraZoomTarget" (the zoom the
//               camera follows: pinned in a field, where SquadTally's "zoomTarget" is the one
//               asked for by the pile); the squad's speeds and the pile
//               come from the squad scene's SquadTally beside it
// Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

class Field;

class FieldTally : public Engine::Component {
public:
  void Start() override;
  void LateUpdate() override;

private:
  std::vector<Engine::Ref<Field>> _fields;
  int _cratesPicked = 0;
};

void RegisterFieldSandboxTypes();
