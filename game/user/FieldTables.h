#pragma once
// The field tables of the player's input toggle and the spawn point (UserSpawnPoint; its platform-specific points are not written in files yet). Guarded; main thread, at start-up.
namespace Verrin::WildWeave::User {
void RegisterUserFieldTables();
}
