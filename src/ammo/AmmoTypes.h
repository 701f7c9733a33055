#pragma once
// Registers the ammunition classes (projectiles, heads, the blast push feedback, the store with
// its crates, bar, magnet, crate-flight feedback and HUD crate count) with the component registry; harmless to
// call again.
void RegisterAmmoTypes();
