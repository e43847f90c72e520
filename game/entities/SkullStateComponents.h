#pragma once
// Plain marks on the skull's entity, set and read by the skull and the behaviours around it.
namespace WildWeave {

// The skull lies in the cauldron's water (the skull sets and removes it each physics step).
struct IsDrowningComponent {};

// While present, the skull does not ask what an object held up to it is.
struct BonewickDisableShowObjectComponent {};

// The voice tutorial runs with the skull (set by the tutorial; enabled while it holds).
struct BonewickIsInTutorialComponent {};

} // namespace WildWeave
