#pragma once
// BulletProjectile: the straight bullet. Straight throw; a hit damages a Health on the touched
// object and returns the bullet to its pool, living target or wall alike.

#include "ammo/Projectile.h"

class BulletProjectile : public Projectile {};
