#pragma once
// Registers the field classes (fields and their seeds, the field detector, the ground tile and
// material) with the component registry; harmless to call again.
void RegisterFieldsTypes();
