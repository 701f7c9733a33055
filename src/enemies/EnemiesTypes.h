#pragma once
// Registers the enemy classes (enemies, bomb enemies, shields, dead parts, hit flashes, damage
// overlaps and feedbacks, floating damage numbers, the HUD labels counting kills and enemies left) with the component registry; harmless to call
// again.
void RegisterEnemiesTypes();
