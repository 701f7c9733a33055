#include "weapons/WeaponsTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterWeaponsTypes() {}
