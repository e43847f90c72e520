/*
 * Declares the intents as distinct C++ types plus one small data component, so that code can pick
 * a reply by type instead of comparing strings. The intent structs add no data of their own; each
 * one names a nested Collection, which is defined further down as a class over a shared base
 * template and hands out the sentence templates for that intent. The one value that varies inside
 * an intent, the game in a let's-play request, sits in a separate component that can be hashed,
 * compared and turned to and from JSON. The header comes in two passes, intents first and
 * collections second, and the component sits between them because it uses an enum nested in one of
 * the intents.
 */
#pragma once
// The small talk with the skull: fifty intent types, each with the collection of its templates. The
// skull's reactions answer by intent type; LetsPlayGameIntent carries the game asked for. The types
// are registered, and the collections added to a graph, through CharacterPhraseCollections.h.
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "game/voice/intents/character/BaseCharacterUtteranceCollection.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents::Character {

using ::Verrin::Intents::UtteranceTemplate;

// An empty final type whose identity is the whole message: it adds no fields to the Intent base,
// so two objects of it differ in nothing declared here. Because it is final, no narrower intent
// can be derived from it, and a variant needs a type of its own. The intents below follow the same
// pattern.
struct AmIAIntent final : ::Verrin::Intents::Intent {
    // Only a forward declaration, since the base class of Collection takes the enclosing intent as
    // its template argument and the intent is not yet complete inside its own braces. Until the
    // definition further down, Collection can be named but not created or derived from. As a
    // member of a struct it is public, so outside code can write AmIAIntent::Collection.
    class Collection;
};

struct AndThisIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

// Easy to mix up with YouAreSentimentIntent at the end of the list, which has the same words in
// another order. The two are unrelated types with separate collections, so code that handles one
// does not handle the other.
struct AreYouSentimentIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct AskNameIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct CouldYouRepeatIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct DoYouLikeIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct GoAwayIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct GreetingIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HappyHalloweenIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HaveYouEverIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HeyBonewickIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowAreYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowDoIIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowMixSpellIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowOldAreYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowSolveRiddleIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct HowUseVoiceIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct IAmBoredIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct IAmSorryIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct InsultIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct InterestingIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct IsThisRealIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

// The intent names the possible games but has no member that holds one. The chosen value lives in
// LetsPlayGameComponent, so code that has only this type knows that a game was asked for, not
// which one.
struct LetsPlayGameIntent final : ::Verrin::Intents::Intent {
    // The numbers are written out because they leave the program: LetsPlayGameComponent puts them
    // into its JSON and its hash. Reordering the names is harmless as long as each keeps its
    // number, but renumbering would make stored JSON read back as another game. With the fixed
    // int32_t base, the casts to and from int32_t lose nothing. A new game should take an unused
    // number.
    enum class Game : int32_t { HideAndSeek = 0, Riddle = 1 };
    class Collection;
};

struct MerryChristmasIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct MyNameIsIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

// Has a collection of templates like its neighbours, so it is something a sentence can match and
// not a marker for the absence of an intent.
struct NoIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct NotTalkingToYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct ShutUpIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct TellAJokeIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct TellAStoryIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

// Separate from LetsPlayGameIntent with Game::Riddle. No type or value links the two here, so a
// reply meant for both has to be attached to both.
struct TellMeARiddleIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct ThankYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct ThisIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct TooDangerousIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatAboutThisIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatAreYouLookingAtIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatCanIDoIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatCanISayIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatCanThisDoIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatCanThisSayIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatElseIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatHappenedToYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhatIsThisIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhereAreWeIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhereAreYouIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhereDoesThisGoIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhoAmIIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct WhyIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct YesIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

struct YouAreSentimentIntent final : ::Verrin::Intents::Intent {
    class Collection;
};

// The game a let's-play sentence asks for.
struct LetsPlayGameComponent {
    // A literal spelled by hand, not derived from the C++ name. Renaming or moving the struct
    // leaves it unchanged, and editing it changes the name that anything keyed on this string
    // sees.
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.Character.LetsPlayGameComponent";
    // A default-built component therefore asks for HideAndSeek, value 0. There is no "unset"
    // state, so an explicit request for that game and an untouched component compare equal.
    LetsPlayGameIntent::Game Game = LetsPlayGameIntent::Game::HideAndSeek;

    // Has to be spelled out because the constructor below suppresses the implicit one. The JSON
    // library also relies on it: get<LetsPlayGameComponent>() first builds a default object and
    // then lets from_json fill it.
    LetsPlayGameComponent() = default;
    // Being explicit, it stops a bare Game value from silently turning into a component in a call
    // or comparison.
    explicit LetsPlayGameComponent(LetsPlayGameIntent::Game game) : Game(game) {}
    // Feeds the number behind the enum, so Riddle appends the 32-bit value 1 and HideAndSeek
    // appends 0. Equal components thus append equal data. The type name is not mixed in, so the
    // hash input alone does not tell this component from another type that appends the same
    // integer.
    void AppendHash(Engine::Hash128& hash) const { hash.Append(static_cast<int32_t>(Game)); }
    // The defaulted comparison covers the non-static members, which today means Game alone. A
    // field added later joins it automatically, but AppendHash, to_json and from_json each list
    // their fields by hand and must be extended along with it.
    friend bool operator==(const LetsPlayGameComponent&, const LetsPlayGameComponent&) = default;
};
// The JSON library finds this function and from_json by argument-dependent lookup, so both must
// stay in the component's namespace. The doubled braces matter: the inner pair is a key and its
// value, the outer pair makes the object, and Riddle becomes {"Game": 1}. With single braces the
// result would be the array ["Game", 1].
inline void to_json(nlohmann::json& json, const LetsPlayGameComponent& c) { json = {{"Game", static_cast<int32_t>(c.Game)}}; }
inline void from_json(const nlohmann::json& json, LetsPlayGameComponent& c) {
    // The key is required: at() throws when "Game" is missing or the JSON is not an object, and
    // get throws when the value is, for instance, a string. Both run before the assignment, so
    // after a throw the component still holds its earlier game. For {"Game": 1} the result is
    // Riddle. The key must match the spelling used in to_json.
    c.Game = static_cast<LetsPlayGameIntent::Game>(json.at("Game").get<int32_t>());
}


// Completes the class declared inside the intent, now that the intent itself is a complete type.
// The template argument is what ties the shared base to this intent, so it has to name the same
// type as the qualifier before ::Collection. When copying one of these blocks, change the intent
// name in both places.
class AmIAIntent::Collection final : public BaseCharacterUtteranceCollection<AmIAIntent> {
public:
    // Returns a fresh vector by value, so the caller owns the list and may change it without
    // touching the collection. The method is const and the class declares no fields, so nothing is
    // kept here between calls. The override keyword turns any drift from the base's signature into
    // a compile error, here and in each collection below.
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class AndThisIntent::Collection final : public BaseCharacterUtteranceCollection<AndThisIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class AreYouSentimentIntent::Collection final : public BaseCharacterUtteranceCollection<AreYouSentimentIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class AskNameIntent::Collection final : public BaseCharacterUtteranceCollection<AskNameIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class CouldYouRepeatIntent::Collection final : public BaseCharacterUtteranceCollection<CouldYouRepeatIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class DoYouLikeIntent::Collection final : public BaseCharacterUtteranceCollection<DoYouLikeIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class GoAwayIntent::Collection final : public BaseCharacterUtteranceCollection<GoAwayIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class GreetingIntent::Collection final : public BaseCharacterUtteranceCollection<GreetingIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HappyHalloweenIntent::Collection final : public BaseCharacterUtteranceCollection<HappyHalloweenIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HaveYouEverIntent::Collection final : public BaseCharacterUtteranceCollection<HaveYouEverIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HeyBonewickIntent::Collection final : public BaseCharacterUtteranceCollection<HeyBonewickIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowAreYouIntent::Collection final : public BaseCharacterUtteranceCollection<HowAreYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowDoIIntent::Collection final : public BaseCharacterUtteranceCollection<HowDoIIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowMixSpellIntent::Collection final : public BaseCharacterUtteranceCollection<HowMixSpellIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowOldAreYouIntent::Collection final : public BaseCharacterUtteranceCollection<HowOldAreYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowSolveRiddleIntent::Collection final : public BaseCharacterUtteranceCollection<HowSolveRiddleIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class HowUseVoiceIntent::Collection final : public BaseCharacterUtteranceCollection<HowUseVoiceIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class IAmBoredIntent::Collection final : public BaseCharacterUtteranceCollection<IAmBoredIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class IAmSorryIntent::Collection final : public BaseCharacterUtteranceCollection<IAmSorryIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class InsultIntent::Collection final : public BaseCharacterUtteranceCollection<InsultIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class InterestingIntent::Collection final : public BaseCharacterUtteranceCollection<InterestingIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class IsThisRealIntent::Collection final : public BaseCharacterUtteranceCollection<IsThisRealIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

// The base is given the intent alone, not LetsPlayGameComponent, and the method has the same shape
// as in the other collections. The returned templates are its only output, so there is no separate
// result that reports a game.
class LetsPlayGameIntent::Collection final : public BaseCharacterUtteranceCollection<LetsPlayGameIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class MerryChristmasIntent::Collection final : public BaseCharacterUtteranceCollection<MerryChristmasIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class MyNameIsIntent::Collection final : public BaseCharacterUtteranceCollection<MyNameIsIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class NoIntent::Collection final : public BaseCharacterUtteranceCollection<NoIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class NotTalkingToYouIntent::Collection final : public BaseCharacterUtteranceCollection<NotTalkingToYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class ShutUpIntent::Collection final : public BaseCharacterUtteranceCollection<ShutUpIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class TellAJokeIntent::Collection final : public BaseCharacterUtteranceCollection<TellAJokeIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class TellAStoryIntent::Collection final : public BaseCharacterUtteranceCollection<TellAStoryIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class TellMeARiddleIntent::Collection final : public BaseCharacterUtteranceCollection<TellMeARiddleIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class ThankYouIntent::Collection final : public BaseCharacterUtteranceCollection<ThankYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class ThisIntent::Collection final : public BaseCharacterUtteranceCollection<ThisIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class TooDangerousIntent::Collection final : public BaseCharacterUtteranceCollection<TooDangerousIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatAboutThisIntent::Collection final : public BaseCharacterUtteranceCollection<WhatAboutThisIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatAreYouLookingAtIntent::Collection final : public BaseCharacterUtteranceCollection<WhatAreYouLookingAtIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatCanIDoIntent::Collection final : public BaseCharacterUtteranceCollection<WhatCanIDoIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

// One of several collections with nearly the same name; WhatCanThisSayIntent and WhatCanIDoIntent
// are close by. Check the whole name on both sides of the colon when editing, as the wrong intent
// in the base would tie these templates to another type.
class WhatCanISayIntent::Collection final : public BaseCharacterUtteranceCollection<WhatCanISayIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatCanThisDoIntent::Collection final : public BaseCharacterUtteranceCollection<WhatCanThisDoIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatCanThisSayIntent::Collection final : public BaseCharacterUtteranceCollection<WhatCanThisSayIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatElseIntent::Collection final : public BaseCharacterUtteranceCollection<WhatElseIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatHappenedToYouIntent::Collection final : public BaseCharacterUtteranceCollection<WhatHappenedToYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhatIsThisIntent::Collection final : public BaseCharacterUtteranceCollection<WhatIsThisIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhereAreWeIntent::Collection final : public BaseCharacterUtteranceCollection<WhereAreWeIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhereAreYouIntent::Collection final : public BaseCharacterUtteranceCollection<WhereAreYouIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhereDoesThisGoIntent::Collection final : public BaseCharacterUtteranceCollection<WhereDoesThisGoIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhoAmIIntent::Collection final : public BaseCharacterUtteranceCollection<WhoAmIIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class WhyIntent::Collection final : public BaseCharacterUtteranceCollection<WhyIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

class YesIntent::Collection final : public BaseCharacterUtteranceCollection<YesIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};

// A new intent needs the same two parts as this one: the final struct with its forward-declared
// Collection in the upper half, and the class definition with GetUtterances down here. The
// definition must come after the struct, because a nested class can be defined outside only once
// its enclosing type has declared it.
class YouAreSentimentIntent::Collection final : public BaseCharacterUtteranceCollection<YouAreSentimentIntent> {
public:
    std::vector<UtteranceTemplate> GetUtterances() const override;
};


} // namespace Verrin::WildWeave::Voice::Intents::Character
