#pragma once
// A projectile kind is a projectile template: an object template with a Projectile on its root
// (GameplaySettings::allProjectiles, a crate's `projectile`). Templates are shared assets, one per
// path, so a kind compares by its address.
// ProjectileKindStats(kind): the ProjectileStats of the Projectile on the template's root (its pool
// type, shot sound, reload reduction); null for a null kind, an unloaded template or a root
// without a Projectile. Frame-loop thread only.

#include "ammo/ProjectileStats.h"

#include "engine/scene/Instantiate.h"

using ProjectileKind = const Engine::ObjectTemplate*;

const ProjectileStats* ProjectileKindStats(ProjectileKind kind);
