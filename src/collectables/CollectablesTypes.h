#pragma once
// Registers the collectable classes (coins, bonuses, the pickers, the magnet, power-up points and
// their picker) with the component registry; harmless to call again.
void RegisterCollectablesTypes();
