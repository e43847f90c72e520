#pragma once
// The field tables of the voice tutorial: the component, its sections and lines, and the reactions a
// line may hold. Guarded; main thread, at start-up.
namespace Verrin::WildWeave::Voice {
void RegisterVoiceTutorialFieldTables();
}
