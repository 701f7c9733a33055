#pragma once
// A projectile kind is a projectile template: an object template with a Projectile on its root
// (GameplaySettings::allProjectiles, a crate's `projectile`). Templates are shared assets, one per
// path, so a kind compares by its address.
// ProjectileKindStats(kind): the ProjectileStats the kind's Projectile names (its pool type, shot
// sound, reload reduction), loaded through the running game's resource store; null for a null
// kind or a template that names no stats. Instances of other templates are followed to their base.
// Frame-loop thread only.

#include "ammo/ProjectileStats.h"

#include "engine/data/SceneFile.h"

using ProjectileKind = const Engine::ObjectTemplate*;

const ProjectileStats* ProjectileKindStats(ProjectileKind kind);
