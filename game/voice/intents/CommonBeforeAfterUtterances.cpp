/*
 * Builds the templates for talk around a command from nested optional and alternative words
 * instead of listing whole sentences. The polite phrases carry no component; the deferring ones
 * attach a WhenScenarioComponent to the action they name.
 */
#include "game/voice/intents/CommonBeforeAfterUtterances.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
using C = ::Verrin::Intents::BaseUtteranceCollection;
using T = ::Verrin::Intents::UtteranceTemplate;
} // namespace

std::vector<T> CommonBeforeAfterUtterances::GetBeforeUtterances() const {
    // The optional parts nest: "hey", "hey bonewick", "hey you" and "hey you there" all come from
    // the first template.
    return {
        T("{0} {1}", C::either({"hey", "hello", "yo"}), C::opt(C::either({"bonewick", T("you {0}", C::opt("there"))}))),
        T("{0} you {1}", C::either({"could", "would"}), C::opt("please")),
        "please",
    };
}

std::vector<T> CommonBeforeAfterUtterances::GetAfterUtterances() const {
    return {
        "if you would",
        T("{0} you {1}", C::either({"could", "would"}), C::opt("please")),
        "please",
        "thank you",
        "thanks",
        T("for {0}", C::either({"me", "us"})),
    };
}

std::vector<T> WhenScenarioComponent::Collection::Phrases() {
    const WhenScenarioComponent clap{WhenScenarioType::Clap};
    const WhenScenarioComponent snap{WhenScenarioType::Snap};
    // "clap", "clap my hands" and "applaud" all give Clap. "snap" may stand alone, but "snap my"
    // needs "finger" or "fingers" after it.
    const auto scenario = C::either({
        C::comp(T("clap {0}", C::opt(T("my hands {0}", C::opt("together")))), clap),
        C::comp("applaud", clap),
        C::comp(T("snap {0}", C::opt(T("my {0}", C::either({"finger", "fingers"})))), snap),
    });
    return {
        T("when i {0}", scenario),
        T("{0} {1} time {2} i {3}", C::either({"every", "each"}), C::opt("single"), C::opt("when"), scenario),
    };
}

} // namespace Verrin::WildWeave::Voice::Intents
