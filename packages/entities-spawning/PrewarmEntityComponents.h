#pragma once
// The start-up step (subsystem registration) that makes the registries of the components spawned
// entities are built from, with their first blocks, before play. Registered by the game's start-up
// code, not by itself.
namespace Verrin::Entities::Spawning {

struct PrewarmEntityComponents {
    static void OnInitialize();
};

} // namespace Verrin::Entities::Spawning
