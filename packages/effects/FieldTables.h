#pragma once
// The field tables of the animated looks. Guarded; main thread, at start-up.
namespace Verrin::Effects {
void RegisterEffectsFieldTables();
}
