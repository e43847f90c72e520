#pragma once
// How long (scaled seconds) an entity stays kept from respawning after it stops being used; an entity
// without one waits the default.
namespace WildWeave {

struct RespawnDelayDurationComponent {
    float DelayDuration = 5.0f;
};

} // namespace WildWeave
