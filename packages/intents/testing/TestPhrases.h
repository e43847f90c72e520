/*
 * Supplies ready-made intents and phrase collections, so that tests and benchmarks can fill a
 * classifier without the game's own commands. TestCollections and CatalogueCollections register
 * the type names, then wrap lists of templates in ListCollection objects, one intent type per
 * collection. AddAll passes those collections to a classifier in order. The two sets serve
 * different ends: the first is small and mixes the notation's features, the second grows with the
 * requested count from fixed word lists.
 */
#pragma once
// Intents and phrase collections for tests and benchmarks: a small command set in the template
// notation (alternatives, optional words, numbers, amounts, wildcards, priorities, repetition,
// component markers, before- and after-utterances), and a generated catalogue of a few hundred
// templates for measuring.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/text/Hash128.h"
#include "packages/intents/words/BaseFormattedUtteranceCollection.h"
#include "packages/intents/Intent.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/NumberComponent.h"

namespace Verrin::Intents::Testing {

// The intent type of an utterance that classifies as no intent.
inline const std::type_index None = typeid(void);

// These intents carry no data, so a test tells them apart by their dynamic type alone.
struct StopIntent final : Intent {};
struct MakeBiggerIntent final : Intent {};
struct MakeSmallerIntent final : Intent {};
struct GiveApplesIntent final : Intent {};
struct SayIntent final : Intent {};
struct VeryBigIntent final : Intent {};
struct LoudIntent final : Intent {};
// The generated catalogue's intents share one type per hundred templates.
struct CatalogueIntent final : Intent {};

// A component that a marker sets, with a value.
struct LoudnessComponent {
    static constexpr std::string_view FullTypeName = "Verrin.Intents.Testing.LoudnessComponent";
    int32_t Level = 0;
    // Hash and equality both look at Level and nothing else, so equal components append the same
    // value. A new field has to go into the hash and into both JSON functions as well; the
    // defaulted comparison picks it up by itself.
    void AppendHash(Engine::Hash128& hash) const { hash.Append(Level); }
    friend bool operator==(const LoudnessComponent&, const LoudnessComponent&) = default;
};
inline void to_json(nlohmann::json& json, const LoudnessComponent& c) { json = {{"Level", c.Level}}; }
// Reading is strict: a missing "Level" or one that is not a number throws, rather than leaving the
// default 0.
inline void from_json(const nlohmann::json& json, LoudnessComponent& c) { c.Level = json.at("Level").get<int32_t>(); }

inline void RegisterTestIntents() {
    // The hand-written graph in the tests names intents by these strings, with an assembly name
    // after a comma, so changing one here breaks the graphs that use it. This function runs many
    // times in one process, since both collection functions and several tests call it.
    RegisterIntentType<StopIntent>("Verrin.Intents.Testing.StopIntent");
    RegisterIntentType<MakeBiggerIntent>("Verrin.Intents.Testing.MakeBiggerIntent");
    RegisterIntentType<MakeSmallerIntent>("Verrin.Intents.Testing.MakeSmallerIntent");
    RegisterIntentType<GiveApplesIntent>("Verrin.Intents.Testing.GiveApplesIntent");
    RegisterIntentType<SayIntent>("Verrin.Intents.Testing.SayIntent");
    RegisterIntentType<VeryBigIntent>("Verrin.Intents.Testing.VeryBigIntent");
    RegisterIntentType<LoudIntent>("Verrin.Intents.Testing.LoudIntent");
    RegisterIntentType<CatalogueIntent>("Verrin.Intents.Testing.CatalogueIntent");
    IntentComponentTypes::Register<LoudnessComponent>();
}

// A collection from lists given in code.
template <class T>
class ListCollection final : public BaseFormattedUtteranceCollection<T> {
public:
    // Takes the lists by value and moves them in. The getters hand out copies, so a collection can
    // be read more than once and gives the same templates in the same order.
    explicit ListCollection(std::vector<UtteranceTemplate> templates, std::vector<UtteranceTemplate> before = {},
                            std::vector<UtteranceTemplate> after = {})
        : _templates(std::move(templates)), _before(std::move(before)), _after(std::move(after)) {}
    std::vector<UtteranceTemplate> GetUtterances() const override { return _templates; }
    std::vector<UtteranceTemplate> GetBeforeUtterances() const override { return _before; }
    std::vector<UtteranceTemplate> GetAfterUtterances() const override { return _after; }

private:
    std::vector<UtteranceTemplate> _templates;
    std::vector<UtteranceTemplate> _before;
    std::vector<UtteranceTemplate> _after;
};

using C = BaseUtteranceCollection;

// One marker word reused by two templates, so they share its node.
inline const std::shared_ptr<SetComponentWord>& Shouting() {
    // The static local is built on the first call, and later calls return the same pointer. A
    // fresh C::comp call in each template would make separate word objects instead of one shared
    // by "say" and "shout".
    static const std::shared_ptr<SetComponentWord> word = C::comp("loudly", LoudnessComponent{3});
    return word;
}

// The small command set, in the order the build step adds it.
inline std::vector<std::unique_ptr<BaseUtteranceCollection>> TestCollections() {
    // Registering here lets a test store and load a graph of these collections without a
    // registration call of its own.
    RegisterTestIntents();
    std::vector<std::unique_ptr<BaseUtteranceCollection>> collections;
    // The phrases overlap on purpose of coverage: "please" is both a before- and an
    // after-utterance, and "thank you" is the beginning of "thank you very much", so a path may
    // end at "you" or go on.
    collections.push_back(std::make_unique<ListCollection<StopIntent>>(
        std::vector<UtteranceTemplate>{"stop", {"{0} stop", C::priority("now", 10)}},
        std::vector<UtteranceTemplate>{"please", "hey skull"},
        std::vector<UtteranceTemplate>{"please", {"thank {0}", C::either({"you", "you very much"})}}));
    // Both templates begin with "make" and an optional "it"; they part at the next word, where one
    // expects "bigger" or "larger" and the other a number or amount before "bigger".
    collections.push_back(std::make_unique<ListCollection<MakeBiggerIntent>>(std::vector<UtteranceTemplate>{
        {"make {0} {1}", C::opt("it"), C::either({"bigger", "larger"})},
        {"make {0} {1} bigger", C::opt("it"), C::numberOrAmount()},
    }));
    collections.push_back(std::make_unique<ListCollection<MakeSmallerIntent>>(std::vector<UtteranceTemplate>{
        {"make {0} smaller", C::opt("it")},
    }));
    // The two templates share their fixed words and differ in the number word alone; the second
    // also sets a LoudnessComponent of level 1.
    collections.push_back(std::make_unique<ListCollection<GiveApplesIntent>>(std::vector<UtteranceTemplate>{
        {"give me {0} apples", C::number()},
        {"give me {0} apples", C::comp(C::amountNumber(), LoudnessComponent{1})},
    }));
    // The second template puts the shared marker after the wildcard, so "say hello loudly" has an
    // explicit ending for "loudly" as well as the wildcard that could take it.
    collections.push_back(std::make_unique<ListCollection<SayIntent>>(std::vector<UtteranceTemplate>{
        {"say {0}", C::any()},
        {"say {0} {1}", C::any(), Shouting()},
    }));
    collections.push_back(std::make_unique<ListCollection<VeryBigIntent>>(std::vector<UtteranceTemplate>{
        {"{0} big", C::repeat("very")},
    }));
    // The whisper marker nests two effects on one component type: the inner word sets level 0 and
    // the outer one removes the component.
    collections.push_back(std::make_unique<ListCollection<LoudIntent>>(std::vector<UtteranceTemplate>{
        {"shout {0}", Shouting()},
        {"whisper {0}", C::remove<LoudnessComponent>(C::comp("quietly", LoudnessComponent{0}))},
    }));
    return collections;
}

// A generated catalogue of templateCount templates over a shared vocabulary: verbs, optional words,
// alternatives, numbers and wildcards, in the shapes the game's commands take.
inline std::vector<std::unique_ptr<BaseUtteranceCollection>> CatalogueCollections(int templateCount) {
    RegisterTestIntents();
    static const char* verbs[] = {"make", "turn", "set", "get", "put", "throw", "move", "give", "show", "open"};
    static const char* objects[] = {"frog", "box", "chair", "book", "candle", "skull", "door", "apple", "rock", "wand",
                                    "cup", "orb", "table", "lamp", "key", "rope", "bell", "coin", "flask", "scroll"};
    static const char* endings[] = {"bigger", "smaller", "heavier", "lighter", "faster", "slower", "red", "blue",
                                    "up", "down"};
    std::vector<UtteranceTemplate> templates;
    // The verb changes with each template and the object after every ten, so verb and object pairs
    // repeat after 200. The shape repeats then too, as 200 divides by 4, and i / 200 shifts the
    // ending to keep the shapes that use one distinct. For i = 213 the verb is "get" (3), the
    // object "box" (1), the ending "faster" ((1 + 213) % 10 = 4) and the shape case 1.
    for (int i = 0; i < templateCount; ++i) {
        const char* verb = verbs[i % 10];
        const char* object = objects[(i / 10) % 20];
        const char* ending = endings[(i / 200 + i) % 10];
        switch (i % 4) {
        case 0:
            templates.push_back({std::string(verb) + " {0} " + object + " " + ending, C::opt(C::either({"the", "that", "this"}))});
            break;
        case 1:
            templates.push_back({std::string(verb) + " {0} " + object + "s {1}", C::numberOrAmount(), C::opt(ending)});
            break;
        case 2:
            templates.push_back({std::string(verb) + " the " + object + " {0} " + ending, C::either({"a lot", "a little", "much"})});
            break;
        default:
            templates.push_back({std::string(verb) + " {0} to the " + object, C::any()});
            break;
        }
    }
    std::vector<std::unique_ptr<BaseUtteranceCollection>> collections;
    // The whole catalogue goes into one collection, so all its templates share CatalogueIntent
    // whatever the count. A count of 0 still yields this collection, with its before- and
    // after-utterances but no templates.
    collections.push_back(std::make_unique<ListCollection<CatalogueIntent>>(
        std::move(templates), std::vector<UtteranceTemplate>{"please", "hey skull", "now"},
        std::vector<UtteranceTemplate>{"please", "thank you", "right now"}));
    return collections;
}

// Keeps the vector's order, which matters because insertion order breaks ties between otherwise
// equal nodes. Callers may pass a temporary vector: the tests go on using the classifier after the
// collections are gone.
inline void AddAll(IntentClassifier& classifier, const std::vector<std::unique_ptr<BaseUtteranceCollection>>& collections) {
    for (const auto& collection : collections) collection->AddUtterances(classifier);
}

} // namespace Verrin::Intents::Testing
