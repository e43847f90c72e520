#pragma once
// The field tables of the audio entity spawner and of the hand's entity mark (HandComponent, a value of
// entity component lists in scene and template files). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterEntitiesFieldTables();
}
