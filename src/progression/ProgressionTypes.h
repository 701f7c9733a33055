#pragma once
// Registers the classes of experience and level-up offers (the experience counter and its bar,
// the upgrade handle, the offer panel and its buttons) with the component registry; harmless to
// call again.
void RegisterProgressionTypes();
