#pragma once
// Registers the demo scenes' component classes (sandbox, combat, physics, hud) by name for scene
// files. The app calls it after RegisterGameTypes(); the game's own modules never see the demos.
// Calling again is harmless.
void RegisterDemoTypes();
