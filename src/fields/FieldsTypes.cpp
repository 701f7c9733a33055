#include "fields/FieldsTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterFieldsTypes() {}
