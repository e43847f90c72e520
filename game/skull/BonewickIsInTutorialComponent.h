#pragma once
// The tutorial's mark on the skull's entity is one of the skull's plain marks; one definition of it.
#include "game/entities/SkullStateComponents.h"
