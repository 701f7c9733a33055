#pragma once
// Registers the persistence components ("GameProgressionDatabase") by name for scene and template
// files. Harmless to call again.

namespace Quarn::Databases {
void RegisterPersistenceTypes();
}
