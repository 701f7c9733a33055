#pragma once
// Registers the ammunition classes (projectiles, heads, the blast push feedback, the store with
// its crates, bar, magnet and crate-flight feedback) with the component registry; harmless to
// call again.
void RegisterAmmoTypes();
