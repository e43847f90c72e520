/*
 * Pairs each object command with the collection of sentences that express it. The intent types add
 * no data, so an intent's type says which command was spoken and any detail travels as components.
 * All intents are declared first, then their collections, which take the intent type as a template
 * argument. Collections follow one of three patterns: overriding word-list hooks, overriding Words
 * for transformations, or overriding GetUtterances to write every template by hand.
 */
#pragma once
// The commands that act on an object: change one of its concepts, make it disappear, explode, fall or
// jump, glue or pin it, make it appear, or turn it into something else. Each intent has no fields; its
// nested Collection yields its templates (BaseMakeThisUtteranceCollection.h describes the generated
// ones). Main thread only.
#include <vector>

#include "game/voice/intents/BaseMakeThisUtteranceCollection.h"
#include "game/voice/intents/BaseWWUtteranceCollection.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

// ---- generated from word lists ----

struct MakeBiggerIntent final : Grammar::Intent {
    // Only declared here because the intent is still an incomplete type inside its own braces; the
    // collection's base needs it as an argument, so the definition comes later.
    class Collection;
};

struct MakeBouncyIntent final : Grammar::Intent {
    class Collection;
};

// Says that something goes down but not what: its words are "lower" and "less", whereas size words
// such as "smaller" belong to MakeSmallerIntent.
struct MakeDecreaseIntent final : Grammar::Intent {
    class Collection;
};

// Covers removal without destruction: "delete" and "vanish" lead here, "destroy" to
// MakeExplodeIntent. "remove" is also a ClearMagicIntent verb, so there the object of the sentence
// tells them apart.
struct MakeDisappearIntent final : Grammar::Intent {
    class Collection;
};

struct MakeExplodeIntent final : Grammar::Intent {
    class Collection;
};

struct MakeFasterIntent final : Grammar::Intent {
    class Collection;
};

struct MakeHealthierIntent final : Grammar::Intent {
    class Collection;
};

struct MakeHeavierIntent final : Grammar::Intent {
    class Collection;
};

struct MakeHigherPitchIntent final : Grammar::Intent {
    class Collection;
};

// The opposite of MakeDecreaseIntent. A bare "higher" belongs here, while "higher pitch" belongs
// to MakeHigherPitchIntent.
struct MakeIncreaseIntent final : Grammar::Intent {
    class Collection;
};

struct MakeLighterIntent final : Grammar::Intent {
    class Collection;
};

struct MakeLowerPitchIntent final : Grammar::Intent {
    class Collection;
};

// Going back to normal is an intent of its own, whereas undoing glue or a pin keeps the original
// intent and adds ResetComponent.
struct MakeNormalIntent final : Grammar::Intent {
    class Collection;
};

struct MakeSlipperyIntent final : Grammar::Intent {
    class Collection;
};

struct MakeSlowerIntent final : Grammar::Intent {
    class Collection;
};

// "small" and "tiny" both produce this type; the stronger wording shows only in the attached
// AmountModifierComponent. MakeBiggerIntent works the same way.
struct MakeSmallerIntent final : Grammar::Intent {
    class Collection;
};

struct MakeStrongerIntent final : Grammar::Intent {
    class Collection;
};

struct MakeWeakerIntent final : Grammar::Intent {
    class Collection;
};

// "make" a target "float" belongs here, but with "to me" or "over here" added it fits
// MakeMoveIntent, which shares the verbs "float" and "fly".
struct MakeWeightlessIntent final : Grammar::Intent {
    class Collection;
};

// ---- transformations ----

struct MakeButterflyIntent final : Grammar::Intent {
    class Collection;
};

struct MakeFireworkIntent final : Grammar::Intent {
    class Collection;
};

struct MakeFrogIntent final : Grammar::Intent {
    class Collection;
};

struct MakePumpkinIntent final : Grammar::Intent {
    class Collection;
};

// ---- written directly ----

struct MakeFallIntent final : Grammar::Intent {
    class Collection;
};

// Code that acts on this intent must check for ResetComponent, because "unglue" arrives as the
// same type as "glue".
struct MakeGluedIntent final : Grammar::Intent {
    class Collection;
};

struct MakeJumpIntent final : Grammar::Intent {
    class Collection;
};

// As with glue, "unpin" arrives as this type and differs only by its ResetComponent.
struct MakePinnedIntent final : Grammar::Intent {
    class Collection;
};

// Shares "create", "spawn", "summon" and "load" with ActivateSpellIntent; what follows the verb, a
// target or a spell, separates the two.
struct MakeThisAppearIntent final : Grammar::Intent {
    class Collection;
};

// ---- collections ----

class MakeBiggerIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeBiggerIntent> {
public:
    // Absolute words name a state ("big"), relative words a step from the present one ("bigger"),
    // and prefix words are verbs that need no "make" ("enlarge"). A new synonym has to go into the
    // list that fits its grammar.
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

// Does not override PrefixWords, so the base's version applies; this class adds no verb of its own
// for bounciness.
class MakeBouncyIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeBouncyIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
};

class MakeDecreaseIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeDecreaseIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

// Disappearing has no degrees, so there is no relative list to override.
class MakeDisappearIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeDisappearIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList PrefixWords() const override;
};

class MakeExplodeIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeExplodeIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList PrefixWords() const override;
    // Returns one word and not a list, so it cannot differ between the prefix verbs.
    Grammar::WordPtr PrefixSuffixWord() const override;
};

class MakeFasterIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeFasterIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
    Grammar::WordPtr PrefixSuffixWord() const override;
};

class MakeHealthierIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeHealthierIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
    // Holds the "give ... health" sentence, where the quality is a noun and the amount stands
    // before it, a shape the adjective and verb lists do not describe.
    std::vector<Template> GetAdditionalUtterances() const override;
};

class MakeHeavierIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeHeavierIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
};

// Its phrases bring their own "pitch" or "sound", and MakeLowerPitchIntent has matching ones; a
// phrase added to one usually needs its opposite in the other.
class MakeHigherPitchIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeHigherPitchIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
};

class MakeIncreaseIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeIncreaseIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

class MakeLighterIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeLighterIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
};

class MakeLowerPitchIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeLowerPitchIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
};

class MakeNormalIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeNormalIntent> {
public:
    // Not defaulted, because _normal must be filled before the overrides hand it out.
    Collection();
    WordList AbsoluteSuffixWords() const override;
    WordList PrefixWords() const override;
    std::vector<Template> GetAdditionalUtterances() const override;

private:
    // (normal|regular|ordinary), made once and shared by the absolute list and the further template.
    Grammar::WordPtr _normal;
};

class MakeSlipperyIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeSlipperyIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
};

class MakeSlowerIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeSlowerIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
    // The counterpart of the "up" in MakeFasterIntent: here the optional word is "down".
    Grammar::WordPtr PrefixSuffixWord() const override;
};

class MakeSmallerIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeSmallerIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

class MakeStrongerIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeStrongerIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

class MakeWeakerIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeWeakerIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList RelativeSuffixWords() const override;
    WordList PrefixWords() const override;
};

// Has no relative list: a comparison such as "lighter" belongs to MakeLighterIntent, while these
// words describe having no weight at all.
class MakeWeightlessIntent::Collection final : public BaseMakeThisUtteranceCollection<MakeWeightlessIntent> {
public:
    WordList AbsoluteSuffixWords() const override;
    WordList PrefixWords() const override;
};

class MakeButterflyIntent::Collection final : public BaseMakeTransformationUtteranceCollection<MakeButterflyIntent> {
public:
    // Singular and plural are entries of their own; "butterflies" is not simply the singular with
    // an s.
    std::vector<Grammar::WordArg> Words() const override { return {"butterfly", "butterflies"}; }
};

class MakeFireworkIntent::Collection final : public BaseMakeTransformationUtteranceCollection<MakeFireworkIntent> {
public:
    std::vector<Grammar::WordArg> Words() const override { return {"firework", "fireworks"}; }
};

class MakeFrogIntent::Collection final : public BaseMakeTransformationUtteranceCollection<MakeFrogIntent> {
public:
    // "toad" yields the same intent type as "frog", so the type alone does not tell which word was
    // spoken.
    std::vector<Grammar::WordArg> Words() const override { return {"frog", "frogs", "toad", "toads"}; }
};

class MakePumpkinIntent::Collection final : public BaseMakeTransformationUtteranceCollection<MakePumpkinIntent> {
public:
    std::vector<Grammar::WordArg> Words() const override { return {"pumpkin"}; }
};

// Derives from the general base and not the word-list one, so its vocabulary is exactly what
// GetUtterances returns. The same holds for the collections that follow.
class MakeFallIntent::Collection final : public BaseWWUtteranceCollection<MakeFallIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class MakeGluedIntent::Collection final : public BaseWWUtteranceCollection<MakeGluedIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

// A jump is only asked for with "make" before the target; there is no form that starts with the
// verb.
class MakeJumpIntent::Collection final : public BaseWWUtteranceCollection<MakeJumpIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class MakePinnedIntent::Collection final : public BaseWWUtteranceCollection<MakePinnedIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class MakeThisAppearIntent::Collection final : public BaseWWUtteranceCollection<MakeThisAppearIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

} // namespace Verrin::WildWeave::Voice::Intents
