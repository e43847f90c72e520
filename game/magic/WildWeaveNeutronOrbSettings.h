#pragma once
// The neutron orb's tuning under one look of the magic, held by WildWeaveSettings. Declared here,
// beside the settings that hold it, so that the settings need not know the orb; the orb takes it as
// its Settings type.
#include <cstdint>

namespace WildWeave {

struct WildWeaveNeutronOrbSettings {
    // Seconds from 0 to full charge.
    float ChargeUpTime = 1.0f;
    // Seconds from full charge to 0.
    float DechargeTime = 0.5f;
    // Charges (0..1) above which the ball is active, the explosion gesture detonates, a throw is taken.
    float MinChargeToActivate = 0.75f;
    float MinChargeToExplode = 0.25f;
    float MinChargeToThrow = 0.25f;
    // Particles the orb's counter must exceed for the forming gesture to be evaluated.
    int32_t MinParticleCount = 50;
};

} // namespace WildWeave
