#pragma once
// Registers the eight member kinds (crossbow, double pistol, rifle, machine gun, laser, shotgun,
// flamethrower, grenade launcher) with the component registry; harmless to call again.
void RegisterWeaponsTypes();
