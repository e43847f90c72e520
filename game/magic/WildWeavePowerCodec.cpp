/*
 * Builds the codec from a table that pairs each stored name with its power. The names are what
 * files hold, so changing one leaves files with the old spelling unmatched; a new power needs a
 * row of its own.
 */
#include "game/magic/WildWeavePowerCodec.h"

Engine::ValueCodec<WildWeave::WildWeavePower> Engine::CodecOf<WildWeave::WildWeavePower>::Make() {
    using P = WildWeave::WildWeavePower;
    return Codecs::Enum<P>({{"Gather", P::Gather},
                            {"Sword", P::Sword},
                            {"Shield", P::Shield},
                            {"NeutronOrb", P::NeutronOrb},
                            {"NeutronOrbExplosion", P::NeutronOrbExplosion},
                            {"SpectralOrb", P::SpectralOrb},
                            {"Lightning", P::Lightning},
                            {"SonicScream", P::SonicScream},
                            {"Tornado", P::Tornado},
                            {"Telekinesis", P::Telekinesis},
                            {"WildWeave", P::WildWeave},
                            {"Guide", P::Guide}});
}
