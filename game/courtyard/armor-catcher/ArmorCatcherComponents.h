#pragma once
// What the armor catcher puts on the object it catches and raises as it throws it, and the mark it
// clanks at. Plain values without fields.
namespace WildWeave {

// On the caught object's entity from the moment the armour takes it until it lets go to throw.
struct GrabbedByArmorCatcherComponent {};

// Raised on the thrown object's entity just before the throw's velocity is given, after
// GrabbedByArmorCatcherComponent has gone.
struct ArmorCatcherThrowEvent {};

// Carried, enabled, by a crossbow bolt's entity: the armour clanks when one hits it.
struct CrossbowBoltComponent {};

} // namespace WildWeave
