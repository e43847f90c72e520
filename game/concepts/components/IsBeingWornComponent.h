#pragma once
// On a wearable while it is worn: who wears it.
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct IsBeingWornComponent {
    ::Verrin::Entities::Entity Wearer;
};

} // namespace WildWeave
