#pragma once
// The field table of the player's death effect (UserOnDeathEffect). Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Damage {
void RegisterDamageFieldTables();
}
