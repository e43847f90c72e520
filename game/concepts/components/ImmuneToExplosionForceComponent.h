#pragma once
// Marks an entity that explosions and magic particle hits neither push nor damage. Counts only while
// present and enabled.
namespace WildWeave {

struct ImmuneToExplosionForceComponent {};

} // namespace WildWeave
