#pragma once
// The game's settings files (data/settings/<Name>.json of every SingletonData record), loaded
// before the first scene so that a broken one stops the start with its one line (file, JSON
// path, expected, found) instead of leaving the game to play on defaults. A missing file is no
// error: that record keeps its absent instance. Main thread, before the first scene loads.

#include "engine/core/Result.h"
#include "engine/scene/Runtime.h"

// Loads each settings record into the runtime's resource store; the first that fails is the error.
Engine::Result<void> LoadGameSettings(Engine::Runtime& runtime);
