#pragma once
// Registers the ammunition classes with the component registry, together with the combat and
// feedback classes they use; harmless to call again.
void RegisterAmmoTypes();
