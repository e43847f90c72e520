#pragma once
// What the courtyard's scene marks around its walls, and the event of an object thrown out over one.
// Field-less entity components on scene objects with trigger colliders or areas.
namespace WildWeave {

// A trigger along a wall's top, crossed by what flies over; its forward axis points out of the yard.
struct OverCourtyardWallTriggerComponent {};

// A trigger outside the walls where the skull lands. Its forward axis points back over the wall and its
// local x-y plane is the wall's plane, which the skull is pinned to.
struct OutsideCourtyardTriggerComponent {};

// An area inside the yard (with a collider) that the skull aims its throw back at.
struct CourtyardWallThrowBackAreaComponent {};

// Raised on an object thrown out over a courtyard wall.
struct EntityThrownOverCourtyardWallEvent {};

} // namespace WildWeave
