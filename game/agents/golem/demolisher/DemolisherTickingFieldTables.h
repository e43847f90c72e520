#pragma once
// The scene table of the demolisher's ticking dress (stored name
// "Verrin.WildWeave.Variations.Demolisher.Code.DemolisherTickingBehavior").
namespace Verrin::WildWeave::Variations::Demolisher::Code {

void RegisterDemolisherTickingFieldTables();

} // namespace Verrin::WildWeave::Variations::Demolisher::Code
