#pragma once
// Every field table the template files of assets/templates (the magic on the rig and the hands, the
// spells' runtime templates, the props) name, registered at once: the engine's physics, audio,
// rendering and particles, the held magic, the default cast and its cluster, the magic effects, throw
// detection, the spells, the spoken spells, the particle effectors, the interactables, the explosive,
// the healing water, the skull, the cauldron and the realtime lights. The entity behaviour's table is not among them: the rig's composition
// registers it. Guarded like each registration it calls; main thread, at start-up.
namespace WildWeave {

void RegisterTemplateFieldTables();

} // namespace WildWeave
