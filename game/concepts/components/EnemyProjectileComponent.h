#pragma once
// Tag of an enemy projectile in flight.
namespace WildWeave {

struct EnemyProjectileComponent {};

} // namespace WildWeave
