/*
 * Lists the sentences that call up a spell, clear magic or gather it. Each method builds its word
 * groups first and then places them in numbered slots, so two word orders can share the same
 * group. Named spells come from spell(), while the other wording is fixed here.
 */
#include "game/voice/intents/MagicIntents.h"

#include "game/voice/intents/IntentComponents.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
using T = Grammar::UtteranceTemplate;
} // namespace

std::vector<T> ActivateSpellIntent::Collection::GetUtterances() const {
    // v1 stands before the spell and v2 after it, which is why "give me" and "create" are missing
    // from v2.
    const auto v1 = either({"activate", "turn on", "give me", "enable", "cast", "use", "summon", "create", "spawn", "load"});
    const auto v2 = either({"activate", "turn on", "enable", "cast", "use", "summon", "load", "spawn"});
    // The nested options accept nothing, "spell" or "magic spell" after the name, but not "magic"
    // alone.
    const auto e = T("{0} {1}", either({spell(), comp("random", TargetSpecificityComponent::Random)}),
                     opt(T("{0} spell", opt("magic"))));
    return {
        T("{0} {1} {2}", priority(v1, -10), opt(either({"a", "the"})), e),
        T("make {0} {1} {2}", opt(either({"a", "the"})), e, v2),
    };
}

std::vector<T> ClearMagicIntent::Collection::GetUtterances() const {
    // The 10 goes with c into both orders, whereas the -10 above applies to v1 only.
    const auto c = priority(either({"clear", "reset", "deactivate", "disable", "turn off", "stop", "get rid of", "remove"}), 10);
    const auto k = either({either({"magic", "particles", "spell"}), spell()});
    return {
        T("{0} {1} {2} {3}", c, opt("all"), opt(either({"the", "this"})), k),
        T("make {0} {1} {2} {3}", opt("all"), opt(either({"the", "this"})), k, c),
    };
}

std::vector<T> GatherMagicIntent::Collection::GetUtterances() const {
    return {T("{0} {1} {2} {3}", either({"gather", "generate", "make", "charge"}), opt("all"), opt(either({"the", "this"})),
              either({"magic", "particles"}))};
}

} // namespace Verrin::WildWeave::Voice::Intents
