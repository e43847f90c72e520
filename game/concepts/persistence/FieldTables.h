#pragma once
// The field table of the user's multipliers kept across scene loads (PersistentUserConceptMultipliers).
// Registers the concepts' tables first. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsPersistenceFieldTables();
}
