#pragma once
// The entity types the garden gnomes share with the rest of the game: the mark of a target they creep
// towards, the slot a gnome holds on a target (a multi-component of the target keyed by the gnome's
// entity, so one slot per gnome), and the event raised on a gnome's entity after each jump.
// Namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome.
#include "engine/math/Vector2.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

struct GnomeTargetComponent {};

struct GnomeTargetAssignedSlotComponent {
    // x and z of the slot from the target's centre, in metres.
    Engine::Vector2 Offset;

    constexpr GnomeTargetAssignedSlotComponent() = default;
    constexpr explicit GnomeTargetAssignedSlotComponent(Engine::Vector2 offset) : Offset(offset) {}
};

struct GnomeMovedEvent {};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
