#pragma once
// Raised by a voice handler on its target when the target is immune to the magic of the command.
#include "packages/entities/components/MagicImmunities.h"

namespace Verrin::WildWeave::Voice {

struct EntityImmuneToVoiceMagicEvent {
    ::Verrin::Entities::Components::MagicImmunities MagicImmunities{};
};

} // namespace Verrin::WildWeave::Voice
