#pragma once
// The field tables of the droplet and trail decal components. Guarded; main thread, at start-up.
namespace Verrin::WildWeave {
void RegisterTrailDecalFieldTables();
}
