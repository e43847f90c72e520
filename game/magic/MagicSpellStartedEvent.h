#pragma once
// Raised on the user's entity when a spell that holds the hands becomes active (the neutron orb, a
// hand tornado), so that other charging spells let go.
namespace WildWeave {

struct MagicSpellStartedEvent {};

} // namespace WildWeave
