#pragma once
// An entity was put back at a respawn point (raised on it by whoever moved it).
namespace WildWeave {

struct WasRespawnedEvent {};

} // namespace WildWeave
