#pragma once
// The entity's rigid body is interpolated while present.
namespace WildWeave {

struct PhysicsInterpolatedComponent {};

} // namespace WildWeave
