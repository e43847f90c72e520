#pragma once
// The marks of the skull's hide and seek: a hiding place in the scene, and the skull while it hides.
namespace WildWeave {

// On an entity of the scene where the skull may hide; the skull takes the entity's position and rotation.
struct BonewickHidingPlaceComponent {};

// On the skull while it hides (requested by the game, keyed by it).
struct BonewickIsInHideAndSeekComponent {};

} // namespace WildWeave
