#pragma once
// Registers the classes of a level's shape and end (the open-level wave spawner; rooms, portals,
// doors and the door arrow; the finish conditions and the ending presentation) with the component
// registry; harmless to call again.
void RegisterLevelsTypes();
