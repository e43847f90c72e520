/*
 * Decodes a voice spell in two steps: the JSON is checked at once, and the result is a plan that
 * builds the spell later from a BuildContext. A bad shape, an unknown key or a member that fails
 * to decode gives an empty plan.
 */
#include "game/magic/voice/WWVoiceSpellCodec.h"

#include "game/magic/WildWeavePowerCodec.h"

Engine::ValueCodec<WildWeave::WWVoiceSpell> Engine::CodecOf<WildWeave::WWVoiceSpell>::Make() {
    using WildWeave::WWVoiceSpell;
    return ValueCodec<WWVoiceSpell>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<WWVoiceSpell> {
        if (!json.is_object() || !json.contains("_spellToActivate") || !json.contains("_power")) {
            ctx.Error("expected {\"_spellToActivate\": name, \"_power\": power, \"_synonyms\"?: [words]}");
            return {};
        }
        for (const auto& [key, value] : json.items()) {
            (void)value;
            // A misspelt or unsupported key fails the whole entry instead of being ignored;
            // "_platformMask" is refused this way too.
            if (key != "_spellToActivate" && key != "_power" && key != "_synonyms") {
                ctx.Error("a voice spell has no field '" + key + "'");
                return {};
            }
        }
        std::optional<std::string> name;
        {
            DecodeContext::MemberScope scope(ctx, "_spellToActivate");
            name = Detail::ReadString(json["_spellToActivate"], ctx);
        }
        Planned<WildWeave::WildWeavePower> power;
        {
            DecodeContext::MemberScope scope(ctx, "_power");
            power = CodecOf<WildWeave::WildWeavePower>::Make().decode(json["_power"], ctx);
        }
        const bool hasSynonyms = json.contains("_synonyms");
        Planned<std::vector<std::string>> synonyms;
        if (hasSynonyms) {
            DecodeContext::MemberScope scope(ctx, "_synonyms");
            synonyms = CodecOf<std::vector<std::string>>::Make().decode(json["_synonyms"], ctx);
        }
        // Tested only after every member was decoded, so one pass can report errors in several.
        // Synonyms left out are fine, but synonyms present and unreadable fail the entry.
        if (!name || !power || (hasSynonyms && !synonyms)) return {};
        // Everything is captured by value, because the plan runs after this call's locals are
        // gone.
        return [name = *name, power, synonyms](const BuildContext& build) {
            // A default mask would exclude the unknown platform (0), on which no synonym would register.
            constexpr Verrin::WildWeave::PlatformMask everyPlatform{Verrin::WildWeave::PlatformMask::IncludeExclude::Include,
                                                                    ~static_cast<Verrin::WildWeave::Platform>(0)};
            return WWVoiceSpell(name, power(build), synonyms ? synonyms(build) : std::vector<std::string>{}, everyPlatform);
        };
    }};
}
