#pragma once
// What the held magic asks of the default cast: the held particles it counts near each hand. The cast
// itself (game/magic/cast) sits above the held magic, so the held magic knows it by this contract.
// Main thread only.
#include <cstdint>

namespace WildWeave {

class IWildWeaveEffectCast {
public:
    virtual ~IWildWeaveEffectCast() = default;
    // Held particles near the right and the left hand, as counted by the last particle step.
    virtual int32_t ParticleCountRight() const = 0;
    virtual int32_t ParticleCountLeft() const = 0;

protected:
    IWildWeaveEffectCast() = default;
    IWildWeaveEffectCast(const IWildWeaveEffectCast&) = default;
    IWildWeaveEffectCast& operator=(const IWildWeaveEffectCast&) = default;
};

} // namespace WildWeave
