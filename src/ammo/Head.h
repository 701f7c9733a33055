#pragma once
// Head: an empty marker on the head part of a character model; arrows stick in it.

#include "engine/scene/Component.h"

class Head : public Engine::Component {};
