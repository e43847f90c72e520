#pragma once
// On an entity while the player tickles it (the feather pen brushing it). The skull's tickle reaction
// counts the time it stays.
namespace WildWeave {

struct IsBeingTickledComponent {};

} // namespace WildWeave
