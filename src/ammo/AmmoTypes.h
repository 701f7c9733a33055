#pragma once
// Registers the ammunition classes (projectiles, heads, the blast push feedback) with the component
// registry; harmless to call again.
void RegisterAmmoTypes();
