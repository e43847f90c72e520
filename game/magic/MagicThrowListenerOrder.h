#pragma once
// Where each spell hears a throw: the After-band orders of the listeners of MagicThrownEvent and
// DesktopMagicThrownEvent on the user's entity, lower first. A spell that takes the throw consumes
// the event, which ends the delivery, so a charged spell hides the throw from every spell behind it;
// the default cast comes last and never consumes.
#include <cstdint>

namespace WildWeave {

struct MagicThrowListenerOrder {
    static constexpr int32_t Lightning = -110;
    static constexpr int32_t NeutronOrb = -100;
    // The headset tornado sits between the neutron orb and the spectral orb.
    static constexpr int32_t TornadoDetectionVR = -99;
    // The flat-screen tornado, on DesktopMagicThrownEvent only.
    static constexpr int32_t TornadoDetectionDesktop = -100;
    // The spectral orb's own order is an editor setting; this is its default.
    static constexpr int32_t SpectralOrbDefault = -50;
    static constexpr int32_t DefaultCast = 0;
};

} // namespace WildWeave
