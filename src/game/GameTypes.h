#pragma once
// Registers every component class, action and asset loader of the framework and the game, so
// scene and template files can name them. Call once at start-up, before loading data; calling
// again is harmless.
void RegisterGameTypes();
