#pragma once
// The scene tables of the garden gnome (stored name
// "Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome.Code.GardenGnome") and of the target mark
// ("...GardenGnome.Code.GnomeTargetComponent"), which an entity's component list may carry.
namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

void RegisterGardenGnomeFieldTables();

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
