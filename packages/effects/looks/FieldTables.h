#pragma once
// The field tables of the per-renderer looks and the colour, light and text animators. Guarded; main
// thread, at start-up.
namespace Verrin::Effects {
void RegisterEffectsLooksFieldTables();
}
