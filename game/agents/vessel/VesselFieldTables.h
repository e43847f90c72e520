#pragma once
// The scene tables of the Observer Vessel's parts (stored names "Verrin.WildWeave.Agents.Vessel.<class>").
namespace Verrin::WildWeave::Agents::Vessel {

void RegisterVesselFieldTables();

} // namespace Verrin::WildWeave::Agents::Vessel
