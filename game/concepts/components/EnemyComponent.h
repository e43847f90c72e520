#pragma once
// Marks an entity as an enemy of the user.
namespace WildWeave {

struct EnemyComponent {};

} // namespace WildWeave
