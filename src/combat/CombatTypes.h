#pragma once
// Registers the combat classes with the component registry,
// and installs HealthSugar::KillSelf as the animations' target removal (Animations::TargetRemoval),
// so an animation that destroys its target on finish kills it through its Health. Harmless to call
// again; call at start-up.
namespace Quarn::Gameplay {
void RegisterCombatTypes();
}
