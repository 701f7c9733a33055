#pragma once
// Registers the combat classes (and the feedback classes they play) with the component registry;
// harmless to call again.
namespace Quarn::Gameplay {
void RegisterCombatTypes();
}
