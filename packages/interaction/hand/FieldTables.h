#pragma once
// The field table of the physical hand's colliders (HandColliders). Guarded; main thread, at start-up.
namespace Verrin::Interaction::Hand {
void RegisterInteractionHandFieldTables();
}
