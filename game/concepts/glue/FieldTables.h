#pragma once
// The field table of glue's scene implementation (GlueImplementation). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterConceptsGlueFieldTables();
}
