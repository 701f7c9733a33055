#pragma once
// Registers the squad classes (SquadComponent, FormationComponent, SquadMember, KeyHolder,
// CharacterCanvas, FingerCursor) with the component registry; harmless to call again.
void RegisterSquadTypes();
