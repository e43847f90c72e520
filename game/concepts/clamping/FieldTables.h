#pragma once
// The field tables of the clamping of concept multipliers (ConceptMultiplierClamping) and of its
// behaviours, written in its list as {"type": <stored name>, ...fields}. Registers the concepts' tables
// first. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsClampingFieldTables();
}
