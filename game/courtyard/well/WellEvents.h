#pragma once
// The well's entity types: the mark of the well's entity, the loose valve touching it, and an object
// thrown into the shaft. Field-less value types.
namespace WildWeave {

// On the well's entity; the loose valve snaps on only where this is enabled.
struct WellEntityComponent {};

// Invoked on the well's entity when the loose valve touches it.
struct ValveStickEntityEvent {};

// Raised globally (no target, no source) when an object held a moment ago falls into the shaft.
struct ObjectThrownInWellEvent {};

} // namespace WildWeave
