#pragma once
// The shared words the command templates are written with, each one word object made at first use
// (so templates that name it share its nodes):
//
//   not          not{+Reset}
//   less         less{+ReverseMultiplier}
//   more         more{-AbsoluteMultiplier}
//   moreOrLess   (<more>|<less>)
//   all          (all [of]|every [single]){+TargetSpecificity=All}
//   any          ((any|some) [of]){+TargetSpecificity=Random}
//   amount       <AmountModifierWord>{repeat}
//   byAmount     [by] <amount>
//   location     <LocationWord>
//   target       ([(<all>|<any>)] [<numberOrAmount> [of]] <TargetWord> [<location>]|everything{+TargetSpecificity=All})
//   notAmount    ([<not>] [<amount>]|[<amount>] [<not>])
//   spell        <SpellWord>
//
// `not` is spelled Not() here and not_() in the collection base: it is a keyword of the language.
#include <memory>

#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class UtteranceCollectionWords {
public:
    static const ::Verrin::Intents::WordPtr& Not();
    static const ::Verrin::Intents::WordPtr& Less();
    static const ::Verrin::Intents::WordPtr& More();
    static const ::Verrin::Intents::WordPtr& MoreOrLess();
    static const ::Verrin::Intents::WordPtr& All();
    static const ::Verrin::Intents::WordPtr& Any();
    static const ::Verrin::Intents::WordPtr& Amount();
    static const ::Verrin::Intents::WordPtr& ByAmount();
    static const ::Verrin::Intents::WordPtr& Location();
    static const ::Verrin::Intents::WordPtr& Target();
    static const ::Verrin::Intents::WordPtr& NotAmount();
    static const ::Verrin::Intents::WordPtr& Spell();
};

} // namespace Verrin::WildWeave::Voice::Intents
