/*
 * Reads the four force numbers of the thrown orb from a JSON object, matching each key against a
 * table of member pointers. Any fault makes the whole value fail, so a half-read set of forces
 * never reaches the effect.
 */
#include "game/magic/neutron-orb/NeutronOrbForcesCodec.h"

#include <utility>

Engine::ValueCodec<WildWeave::WildWeaveNeutronOrbEffect::Forces>
Engine::CodecOf<WildWeave::WildWeaveNeutronOrbEffect::Forces>::Make() {
    using Forces = WildWeave::WildWeaveNeutronOrbEffect::Forces;
    return Codecs::FromReader<Forces>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Forces> {
        if (!json.is_object()) {
            ctx.Error("expected the forces as an object of numbers");
            return std::nullopt;
        }
        Forces forces;
        // A new force needs a row here; without one its key is rejected as unknown.
        const std::pair<const char*, float Forces::*> members[] = {
            {"ImplosionConstantForce", &Forces::ImplosionConstantForce},
            {"ImplosionConstantRadius", &Forces::ImplosionConstantRadius},
            {"ExplosionEndForce", &Forces::ExplosionEndForce},
            {"ExplosionEndRadius", &Forces::ExplosionEndRadius}};
        // Faults are gathered instead of returning at the first: with one misspelt key and one
        // non-number, both are reported in one load.
        bool ok = true;
        for (const auto& [key, value] : json.items()) {
            float Forces::*member = nullptr;
            for (const auto& [name, field] : members)
                if (key == name) member = field;
            // Opened before the unknown-key check so that both kinds of error fall under this key;
            // it closes at the end of each turn, also on continue.
            DecodeContext::MemberScope scope(ctx, key);
            if (member == nullptr) {
                ctx.Error("the forces have no member '" + key + "'");
                ok = false;
                continue;
            }
            std::optional<double> number = Detail::ReadNumber(value, ctx, true);
            if (!number) {
                ok = false;
                continue;
            }
            forces.*member = static_cast<float>(*number);
        }
        if (!ok) return std::nullopt;
        return forces;
    });
}
