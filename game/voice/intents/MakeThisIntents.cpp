/*
 * Supplies the wording of the commands that act on an object. Most methods return word lists,
 * sorted by kind, from which the base class generates sentences; GetAdditionalUtterances and
 * GetUtterances return whole templates instead. In a template the numbered slots are filled by the
 * arguments in order, and an argument can itself be a template. Where a wording means more than
 * its intent says, comp ties a component to just those words, as for "huge" or "unglued".
 */
#include "game/voice/intents/MakeThisIntents.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
using T = Grammar::UtteranceTemplate;
using C = BaseWWUtteranceCollection<MakeBiggerIntent>;
} // namespace

MakeBiggerIntent::Collection::WordList MakeBiggerIntent::Collection::AbsoluteSuffixWords() const {
    // The group a synonym is put in decides its strength: "big" carries no modifier, while "huge"
    // or "a giant" brings Ridiculous with it. The inner template makes the "a" optional before
    // "giant" only.
    return {C::either({"big", "large", "grown", "tall"}), C::comp(C::either({"huge", T("{0} giant", C::opt("a")), "gigantic", "enormous", "humongous"}), AmountModifierComponent::Ridiculous)};
}

MakeBiggerIntent::Collection::WordList MakeBiggerIntent::Collection::RelativeSuffixWords() const {
    // "grow" is also a prefix word below, so taking it out of the vocabulary needs both lists
    // changed.
    return {C::either({"bigger", "larger", "grow", "taller"})};
}

MakeBiggerIntent::Collection::WordList MakeBiggerIntent::Collection::PrefixWords() const {
    return {C::either({"enlarge", "grow", "expand", "embiggen"})};
}

MakeBouncyIntent::Collection::WordList MakeBouncyIntent::Collection::AbsoluteSuffixWords() const {
    return {"bouncy"};
}

MakeBouncyIntent::Collection::WordList MakeBouncyIntent::Collection::RelativeSuffixWords() const {
    return {"bouncier"};
}

MakeDecreaseIntent::Collection::WordList MakeDecreaseIntent::Collection::AbsoluteSuffixWords() const {
    return {C::either({"decreased", "lowered"})};
}

MakeDecreaseIntent::Collection::WordList MakeDecreaseIntent::Collection::RelativeSuffixWords() const {
    // "less" is missing from the prefix list because it is not a verb; "decrease" and "lower" work
    // in both places.
    return {C::either({"decrease", "lower", "less"})};
}

MakeDecreaseIntent::Collection::WordList MakeDecreaseIntent::Collection::PrefixWords() const {
    return {C::either({"decrease", "lower"})};
}

MakeDisappearIntent::Collection::WordList MakeDisappearIntent::Collection::AbsoluteSuffixWords() const {
    // Each alternative is a complete verb phrase, so "go away" and "cease to exist" are matched as
    // units.
    return {C::either({"disappear", "vanish", "go away", "dissipate", "perish", "be gone", "cease to exist"})};
}

MakeDisappearIntent::Collection::WordList MakeDisappearIntent::Collection::PrefixWords() const {
    return {C::either({"remove", "delete"})};
}

MakeExplodeIntent::Collection::WordList MakeExplodeIntent::Collection::AbsoluteSuffixWords() const {
    return {C::either({"explode", "destroyed", "blow up", "go boom", "implode", "annihilate"})};
}

MakeExplodeIntent::Collection::WordList MakeExplodeIntent::Collection::PrefixWords() const {
    // The slot after "blow" is optional, so this entry covers both "blow" and "blow up"; the other
    // verbs here are fixed words.
    return {C::either({"explode", "destroy", T("blow {0}", C::opt("up")), "annihilate"})};
}

// This "up" belongs to the collection as a whole and not to "blow", so it is separate from the one
// inside the prefix entry. Being optional, it never makes "up" compulsory.
Grammar::WordPtr MakeExplodeIntent::Collection::PrefixSuffixWord() const { return C::opt("up"); }

MakeFasterIntent::Collection::WordList MakeFasterIntent::Collection::AbsoluteSuffixWords() const {
    return {"fast"};
}

MakeFasterIntent::Collection::WordList MakeFasterIntent::Collection::RelativeSuffixWords() const {
    return {"faster"};
}

MakeFasterIntent::Collection::WordList MakeFasterIntent::Collection::PrefixWords() const {
    // Two entries: "quicken" is fixed, while the template covers "speed" and "speed up".
    return {"quicken", T("speed {0}", C::opt("up"))};
}

Grammar::WordPtr MakeFasterIntent::Collection::PrefixSuffixWord() const { return C::opt("up"); }

MakeHealthierIntent::Collection::WordList MakeHealthierIntent::Collection::AbsoluteSuffixWords() const {
    return {"healthy"};
}

MakeHealthierIntent::Collection::WordList MakeHealthierIntent::Collection::RelativeSuffixWords() const {
    return {"healthier"};
}

MakeHealthierIntent::Collection::WordList MakeHealthierIntent::Collection::PrefixWords() const {
    return {"heal"};
}

MakeHeavierIntent::Collection::WordList MakeHeavierIntent::Collection::AbsoluteSuffixWords() const {
    return {"heavy"};
}

MakeHeavierIntent::Collection::WordList MakeHeavierIntent::Collection::RelativeSuffixWords() const {
    return {"heavier"};
}

MakeHigherPitchIntent::Collection::WordList MakeHigherPitchIntent::Collection::AbsoluteSuffixWords() const {
    // Three separate entries, where the lists built with either hold one entry with several
    // alternatives. Each phrase names pitch or sound itself, so a bare "high" is not claimed by
    // this intent.
    return {"high pitch", "sound high", "sound squeaky"};
}

MakeHigherPitchIntent::Collection::WordList MakeHigherPitchIntent::Collection::RelativeSuffixWords() const {
    // "higher" alone is a word of MakeIncreaseIntent; here it needs "pitch" after it or "sound"
    // before it.
    return {"higher pitch", "sound higher", "pitch up", "sound squeakier"};
}

MakeIncreaseIntent::Collection::WordList MakeIncreaseIntent::Collection::AbsoluteSuffixWords() const {
    return {C::either({"increased", "raised"})};
}

MakeIncreaseIntent::Collection::WordList MakeIncreaseIntent::Collection::RelativeSuffixWords() const {
    // "more" and "higher" are comparisons and not verbs, so they appear here but not among the
    // prefix words.
    return {C::either({"increase", "raise", "more", "higher"})};
}

MakeIncreaseIntent::Collection::WordList MakeIncreaseIntent::Collection::PrefixWords() const {
    return {C::either({"increase", "raise"})};
}

MakeLighterIntent::Collection::WordList MakeLighterIntent::Collection::AbsoluteSuffixWords() const {
    return {"light"};
}

MakeLighterIntent::Collection::WordList MakeLighterIntent::Collection::RelativeSuffixWords() const {
    return {"lighter"};
}

MakeLowerPitchIntent::Collection::WordList MakeLowerPitchIntent::Collection::AbsoluteSuffixWords() const {
    return {"low pitch", "sound low", "sound deep"};
}

MakeLowerPitchIntent::Collection::WordList MakeLowerPitchIntent::Collection::RelativeSuffixWords() const {
    // Mirrors the higher-pitch list entry by entry, with "pitch down" for "pitch up" and "deeper"
    // for "squeakier".
    return {"lower pitch", "sound lower", "pitch down", "sound deeper"};
}

MakeNormalIntent::Collection::WordList MakeNormalIntent::Collection::AbsoluteSuffixWords() const {
    // Hands out the word made in the constructor, the same one that the additional template uses.
    return {_normal};
}

MakeNormalIntent::Collection::WordList MakeNormalIntent::Collection::PrefixWords() const {
    return {"normalize", "restore"};
}

MakeSlipperyIntent::Collection::WordList MakeSlipperyIntent::Collection::AbsoluteSuffixWords() const {
    return {"slippery"};
}

MakeSlowerIntent::Collection::WordList MakeSlowerIntent::Collection::AbsoluteSuffixWords() const {
    return {"slow"};
}

MakeSlowerIntent::Collection::WordList MakeSlowerIntent::Collection::RelativeSuffixWords() const {
    return {"slower"};
}

MakeSlowerIntent::Collection::WordList MakeSlowerIntent::Collection::PrefixWords() const {
    // Accepts "slow" and "slow down"; "slow" is also the absolute word above, where it describes a
    // state and not an action.
    return {T("slow {0}", C::opt("down"))};
}

Grammar::WordPtr MakeSlowerIntent::Collection::PrefixSuffixWord() const { return C::opt("down"); }

MakeSmallerIntent::Collection::WordList MakeSmallerIntent::Collection::AbsoluteSuffixWords() const {
    return {C::either({"small", "short", "little"}), C::comp(C::either({"tiny", "minuscule", "miniature", "mini"}), AmountModifierComponent::Ridiculous)};
}

MakeSmallerIntent::Collection::WordList MakeSmallerIntent::Collection::RelativeSuffixWords() const {
    // "tinier" is an entry of its own so that Ridiculous attaches to it and leaves "smaller" and
    // "shorter" unmarked.
    return {C::either({"smaller", "shorter"}), C::comp("tinier", AmountModifierComponent::Ridiculous)};
}

MakeSmallerIntent::Collection::WordList MakeSmallerIntent::Collection::PrefixWords() const {
    return {"shrink"};
}

MakeStrongerIntent::Collection::WordList MakeStrongerIntent::Collection::AbsoluteSuffixWords() const {
    return {"strong"};
}

MakeStrongerIntent::Collection::WordList MakeStrongerIntent::Collection::RelativeSuffixWords() const {
    return {"stronger"};
}

MakeStrongerIntent::Collection::WordList MakeStrongerIntent::Collection::PrefixWords() const {
    return {"strengthen"};
}

MakeWeakerIntent::Collection::WordList MakeWeakerIntent::Collection::AbsoluteSuffixWords() const {
    return {"weak"};
}

MakeWeakerIntent::Collection::WordList MakeWeakerIntent::Collection::RelativeSuffixWords() const {
    return {"weaker"};
}

MakeWeakerIntent::Collection::WordList MakeWeakerIntent::Collection::PrefixWords() const {
    return {"weaken"};
}

MakeWeightlessIntent::Collection::WordList MakeWeightlessIntent::Collection::AbsoluteSuffixWords() const {
    // The last entry combines four verbs with three optional endings, so it covers 4 x (3 + 1) =
    // 16 phrases, from plain "float" to "hover in the air".
    return {"weightless", "zero gravity", T("{0} {1}", C::either({"levitate", "float", "hover", "fly"}), C::opt(C::either({"in the air", "into the air", "to the air"})))};
}

MakeWeightlessIntent::Collection::WordList MakeWeightlessIntent::Collection::PrefixWords() const {
    return {"levitate"};
}

std::vector<T> MakeHealthierIntent::Collection::GetAdditionalUtterances() const {
    // Both middle slots are optional and their order is fixed: the amount or "full" comes before
    // moreOrLess(). The shortest form is therefore "give", a target and "health". "full" is marked
    // Ridiculous, the modifier that "huge" has for size.
    return {T("give {0} {1} {2} health", priority(target(), 10),
              opt(either({amount(), comp("full", AmountModifierComponent::Ridiculous)})), opt(moreOrLess()))};
}

// The word is made here so that it exists before either method that returns it can be called,
// whatever their order.
MakeNormalIntent::Collection::Collection() : _normal(either({"normal", "regular", "ordinary"})) {}

std::vector<T> MakeNormalIntent::Collection::GetAdditionalUtterances() const {
    // The concept after the word is optional, so the sentence is complete without naming what
    // should become normal.
    return {T("make {0} {1} {2}", target(), _normal, opt(concept_(0)))};
}

std::vector<T> MakeFallIntent::Collection::GetUtterances() const {
    // "to the ground" is nested inside the "down" phrase: "fall", "fall down" and "fall down to
    // the ground" fit, but "fall to the ground" does not.
    return {T("make {0} {1} {2}", target(), either({"fall", "drop"}), opt(T("down {0}", opt("to the ground"))))};
}

std::vector<T> MakeGluedIntent::Collection::GetUtterances() const {
    // Gluing and ungluing share this intent. The "un" forms carry ResetComponent in either word
    // order, while the first template allows not_() before the glue word instead.
    return {
        T("make {0} {1} {2} {3}", target(), opt(not_()), either({"glued", "glue", "stuck", "stick"}), opt("together")),
        T("make {0} {1}", target(), comp("unglued", ResetComponent{})),
        T("glue {0} {1}", target(), opt("together")),
        T("{0} {1}", comp(either({"unglue", "unglued"}), ResetComponent{}), target()),
    };
}

std::vector<T> MakeJumpIntent::Collection::GetUtterances() const {
    return {T("make {0} {1}", target(), either({"jump", "hop", "leap"}))};
}

std::vector<T> MakePinnedIntent::Collection::GetUtterances() const {
    // Only "unpin" adds ResetComponent, and it takes no "in the air". "stuck" is also a word of
    // MakeGluedIntent, so an edit here leaves that other use in place.
    return {
        T("make {0} {1} {2}", target(), either({"pinned", "stuck"}), opt("in the air")),
        T("pin {0} {1}", target(), opt("in the air")),
        T("{0} {1}", comp("unpin", ResetComponent{}), target()),
    };
}

std::vector<T> MakeThisAppearIntent::Collection::GetUtterances() const {
    // Each call builds a new template, so the first sentence can wrap its own in a priority of -10
    // while the second uses one without it.
    const auto forMe = [] { return T("{0} {1}", opt("for"), either({"me", "us"})); };
    return {
        T("make {0} {1} {2}", opt(priority(forMe(), -10)), priority(target(), -10),
          opt(either({"appear", T("spawn {0}", opt("in"))}))),
        T("{0} {1} {2}", either({"create", T("spawn {0}", opt("in")), "summon", T("load {0}", opt("in"))}), opt(forMe()),
          target()),
    };
}

} // namespace Verrin::WildWeave::Voice::Intents
