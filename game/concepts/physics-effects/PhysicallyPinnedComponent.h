#pragma once
// The entity is pinned in place (kinematic and attached) while present.
namespace WildWeave {

struct PhysicallyPinnedComponent {};

} // namespace WildWeave
