#pragma once
// Unit marks the game's actors (and a few managers); Player and Enemy are marker kinds of unit.
// CommonGameplayFacade::_player() is the first active Player; UnitHasher lists the Enemy units.

#include "core/SmartScript.h"

namespace Quarn::Core {

class Unit : public SmartScript {};
class Player : public Unit {};
class Enemy : public Unit {};

} // namespace Quarn::Core
