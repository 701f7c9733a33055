#include "collectables/CollectablesTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCollectablesTypes() {}
