#pragma once
// Markers on the entities of the place's sound zones (put there by scene content).
namespace WildWeave {

// The entity's object is a reverb zone (it carries a ReverbZone).
struct ReverbZoneComponent {};

} // namespace WildWeave
