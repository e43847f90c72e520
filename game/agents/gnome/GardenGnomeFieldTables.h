#pragma once
// The scene table of the garden gnome (stored name
// "Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome.Code.GardenGnome").
namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

void RegisterGardenGnomeFieldTables();

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
