#pragma once
// Scene and template files: the runtime's scene loader and the template loader.
//
// A scene file:   { "objects": [ <object>, ... ] }
// A template file: <object>
// An object:      { "name": "Turret", "id": "turret", "tag": "Untagged", "layer": 0 | "Enemy",
//                   "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//                   "scale": [x, y, z],
//                   "components": [ { "class": "Health", "enabled": true, "_points": 10 }, ... ],
//                   "children": [ <object>, ... ] }
//                 or an instance of a template, with overrides of the keys above:
//                 { "template": "templates/crate.json", "name": "Crate 1", "position": [1, 0, 2] }
// Every key is optional except "class". Ids are local to their file; fields of type Ref<T> name
// an id. A template loads as an ObjectTemplate (engine/scene/Instantiate.h). Any error (unknown key, class, field, id,
// wrong type) fails the whole load, naming the file, the JSON path, what was expected and what was found.

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

class Runtime;
class Scene;

namespace SceneFile {

// Adds the objects of a scene file to `scene` (inside the caller's batch). `label` names the
// file in messages. On failure some objects may have been created: end the batch without commit.
Result<void> Build(Scene& scene, const nlohmann::json& root, const std::string& label);

// Registers the template loader with the resource store (done by every store).
void RegisterLoaders();

// Makes scene files the runtime's scene loader: data/scenes/<name>.json, listed by
// data/settings/BuildSettings.json "scenes" or else every file there (Platform::Install calls it).
// The same file's optional "demos" lists the scenes of "scenes" that are demos, not the shipped
// game's (Runtime::DemoSceneNames); a broken mark breaks the whole list.
void Install(Runtime& runtime);

} // namespace SceneFile

} // namespace Engine
