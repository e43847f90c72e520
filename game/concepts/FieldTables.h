#pragma once
// The field table of the default multiplier implementation, and the concept types' stored names that
// concept paths in files name (AbstractEntityConceptResolverCodec.h). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsFieldTables();
}
