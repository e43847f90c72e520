#pragma once
// The intent components the catalogue's words and command templates write, with their enumerations.
// Each is a plain value on the intent's entity; what it appends to the grammar hash is its value (the
// tags append nothing), so a template that sets another value is another template. Stored as JSON
// with enumerations as their integer values.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/TypeId.h"
#include "engine/text/Hash128.h"
#include "packages/common/types/TypeReference.h"

namespace Verrin::WildWeave::Voice::Intents {

enum class AmountModifier : int32_t { None = 0, Tiny = 1, Little = 2, Much = 3, Ridiculous = 4, Contextual = 5 };
enum class TargetSpecificity : int32_t { Specific = 0, All = 1, Random = 2 };
enum class Demonstrative : int32_t { This = 0, That = 1, These = 2, Those = 3, It = 4, Him = 5, Her = 6, Them = 7, The = 8, A = 9 };
enum class Possessive : int32_t { My = 0, Your = 1, His = 2, Her = 3, Its = 4, Their = 5 };
enum class Interrogative : int32_t { What = 0, Who = 1 };
enum class LocationSpecifier : int32_t { Over = 0, Under = 1, NextTo = 2, Behind = 3, InFrontOf = 4, Inside = 5 };
enum class WhenScenarioType : int32_t { Snap = 0, Clap = 1 };

// The enumeration's name of a value; the number for a value outside the enumeration.
std::string ToString(AmountModifier value);
std::string ToString(TargetSpecificity value);
std::string ToString(Demonstrative value);
std::string ToString(Possessive value);
std::string ToString(Interrogative value);
std::string ToString(LocationSpecifier value);
std::string ToString(WhenScenarioType value);

namespace Detail {

template <class E>
void AppendEnum(Engine::Hash128& hash, E value) {
    hash.Append(static_cast<int32_t>(value));
}

} // namespace Detail

// A tag: names a state ("make it big"), not a change ("make it bigger").
struct AbsoluteMultiplierComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.AbsoluteMultiplierComponent";
    void AppendHash(Engine::Hash128&) const {}
    friend bool operator==(const AbsoluteMultiplierComponent&, const AbsoluteMultiplierComponent&) = default;
};

// The spoken intensity of a change.
struct AmountModifierComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.AmountModifierComponent";
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;

    static const AmountModifierComponent Tiny;
    static const AmountModifierComponent Little;
    static const AmountModifierComponent Much;
    static const AmountModifierComponent Ridiculous;
    static const AmountModifierComponent Contextual;

    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, AmountModifier); }
    int32_t GetHashCode() const noexcept { return static_cast<int32_t>(AmountModifier); }
    std::string ToString() const { return Intents::ToString(AmountModifier); }
    friend bool operator==(const AmountModifierComponent&, const AmountModifierComponent&) = default;
};
inline const AmountModifierComponent AmountModifierComponent::Tiny{AmountModifier::Tiny};
inline const AmountModifierComponent AmountModifierComponent::Little{AmountModifier::Little};
inline const AmountModifierComponent AmountModifierComponent::Much{AmountModifier::Much};
inline const AmountModifierComponent AmountModifierComponent::Ridiculous{AmountModifier::Ridiculous};
inline const AmountModifierComponent AmountModifierComponent::Contextual{AmountModifier::Contextual};

// A concept the command speaks of ("its size"), at the place the template gives it (Index). An intent
// holds these as a list kept in ascending Index order.
struct ConceptTypeComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.ConceptTypeComponent";
    // A concept type registered with the engine's type registry.
    Common::TypeReference<void> TypeReference;
    int32_t Index = 0;

    void AppendHash(Engine::Hash128& hash) const;
    std::string ToString() const { return TypeReference.ToString(); }
    friend bool operator==(const ConceptTypeComponent& a, const ConceptTypeComponent& b) {
        return a.Index == b.Index && Engine::TypeId(a.TypeReference) == Engine::TypeId(b.TypeReference);
    }
    // Ordered by Index alone.
    int32_t CompareTo(const ConceptTypeComponent& other) const noexcept {
        return Index < other.Index ? -1 : (Index > other.Index ? 1 : 0);
    }
};

// The demonstrative that pointed at the target.
struct DemonstrativeComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.DemonstrativeComponent";
    Intents::Demonstrative Demonstrative = Intents::Demonstrative::This;
    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, Demonstrative); }
    std::string ToString() const { return Intents::ToString(Demonstrative); }
    friend bool operator==(const DemonstrativeComponent&, const DemonstrativeComponent&) = default;
};

// The question word of a question.
struct InterrogativeComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.InterrogativeComponent";
    Intents::Interrogative Interrogative = Intents::Interrogative::What;
    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, Interrogative); }
    std::string ToString() const { return Intents::ToString(Interrogative); }
    friend bool operator==(const InterrogativeComponent&, const InterrogativeComponent&) = default;
};

// The possessive that pointed at the target.
struct PossessiveComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.PossessiveComponent";
    Intents::Possessive Possessive = Intents::Possessive::My;
    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, Possessive); }
    std::string ToString() const { return Intents::ToString(Possessive); }
    friend bool operator==(const PossessiveComponent&, const PossessiveComponent&) = default;
};

// A tag: undo instead of do ("not", "unglue", "unpin").
struct ResetComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.ResetComponent";
    void AppendHash(Engine::Hash128&) const {}
    friend bool operator==(const ResetComponent&, const ResetComponent&) = default;
};

// A tag: the change runs the other way ("less").
struct ReverseMultiplierComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.ReverseMultiplierComponent";
    void AppendHash(Engine::Hash128&) const {}
    friend bool operator==(const ReverseMultiplierComponent&, const ReverseMultiplierComponent&) = default;
};

// A tally of the sentiment words of a sentence; the counters wrap modulo 256.
struct SentimentComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.SentimentComponent";
    uint8_t Positive = 0;
    uint8_t Negative = 0;
    int32_t Sum() const noexcept { return static_cast<int32_t>(Positive) - static_cast<int32_t>(Negative); }
    void AppendHash(Engine::Hash128& hash) const {
        hash.Append(static_cast<int32_t>(Positive));
        hash.Append(static_cast<int32_t>(Negative));
    }
    friend bool operator==(const SentimentComponent&, const SentimentComponent&) = default;
};

// The spell's name as the spell handlers know it.
struct SpellComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.SpellComponent";
    std::string Spell;
    void AppendHash(Engine::Hash128& hash) const { hash.Append(Spell); }
    std::string ToString() const { return Spell; }
    friend bool operator==(const SpellComponent&, const SpellComponent&) = default;
};

// The label words naming the target.
struct TargetLabelComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.TargetLabelComponent";
    std::string Label;
    void AppendHash(Engine::Hash128& hash) const { hash.Append(Label); }
    std::string ToString() const { return Label; }
    friend bool operator==(const TargetLabelComponent&, const TargetLabelComponent&) = default;
};

// One entity, every matching entity, or a random one.
struct TargetSpecificityComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.TargetSpecificityComponent";
    Intents::TargetSpecificity TargetSpecificity = Intents::TargetSpecificity::Specific;

    static const TargetSpecificityComponent Specific;
    static const TargetSpecificityComponent All;
    static const TargetSpecificityComponent Random;

    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, TargetSpecificity); }
    std::string ToString() const { return Intents::ToString(TargetSpecificity); }
    friend bool operator==(const TargetSpecificityComponent&, const TargetSpecificityComponent&) = default;
};
inline const TargetSpecificityComponent TargetSpecificityComponent::Specific{TargetSpecificity::Specific};
inline const TargetSpecificityComponent TargetSpecificityComponent::All{TargetSpecificity::All};
inline const TargetSpecificityComponent TargetSpecificityComponent::Random{TargetSpecificity::Random};

// One specifier word before the label (a colour, a size); an intent holds them as a list in phrase order.
struct TargetSpecifierComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.TargetSpecifierComponent";
    std::string Specifier;
    void AppendHash(Engine::Hash128& hash) const { hash.Append(Specifier); }
    std::string ToString() const { return Specifier; }
    friend bool operator==(const TargetSpecifierComponent&, const TargetSpecifierComponent&) = default;
};

// The scene to travel to.
struct TeleportSceneComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.TeleportSceneComponent";
    std::string SceneName;
    void AppendHash(Engine::Hash128& hash) const { hash.Append(SceneName); }
    std::string ToString() const { return SceneName; }
    friend bool operator==(const TeleportSceneComponent&, const TeleportSceneComponent&) = default;
};

// The command waits for a clap or a snap. Its collection (WhenScenarioCollection.h) holds the
// deferring phrases.
struct WhenScenarioComponent {
    static constexpr std::string_view FullTypeName = "Verrin.WildWeave.Voice.Intents.WhenScenarioComponent";
    WhenScenarioType Type = WhenScenarioType::Snap;
    class Collection;
    void AppendHash(Engine::Hash128& hash) const { Detail::AppendEnum(hash, Type); }
    std::string ToString() const { return Intents::ToString(Type); }
    friend bool operator==(const WhenScenarioComponent&, const WhenScenarioComponent&) = default;
};

// ---- stored form ----
void to_json(nlohmann::json& json, const AbsoluteMultiplierComponent& component);
void from_json(const nlohmann::json& json, AbsoluteMultiplierComponent& component);
void to_json(nlohmann::json& json, const AmountModifierComponent& component);
void from_json(const nlohmann::json& json, AmountModifierComponent& component);
void to_json(nlohmann::json& json, const ConceptTypeComponent& component);
void from_json(const nlohmann::json& json, ConceptTypeComponent& component);
void to_json(nlohmann::json& json, const DemonstrativeComponent& component);
void from_json(const nlohmann::json& json, DemonstrativeComponent& component);
void to_json(nlohmann::json& json, const InterrogativeComponent& component);
void from_json(const nlohmann::json& json, InterrogativeComponent& component);
void to_json(nlohmann::json& json, const PossessiveComponent& component);
void from_json(const nlohmann::json& json, PossessiveComponent& component);
void to_json(nlohmann::json& json, const ResetComponent& component);
void from_json(const nlohmann::json& json, ResetComponent& component);
void to_json(nlohmann::json& json, const ReverseMultiplierComponent& component);
void from_json(const nlohmann::json& json, ReverseMultiplierComponent& component);
void to_json(nlohmann::json& json, const SentimentComponent& component);
void from_json(const nlohmann::json& json, SentimentComponent& component);
void to_json(nlohmann::json& json, const SpellComponent& component);
void from_json(const nlohmann::json& json, SpellComponent& component);
void to_json(nlohmann::json& json, const TargetLabelComponent& component);
void from_json(const nlohmann::json& json, TargetLabelComponent& component);
void to_json(nlohmann::json& json, const TargetSpecificityComponent& component);
void from_json(const nlohmann::json& json, TargetSpecificityComponent& component);
void to_json(nlohmann::json& json, const TargetSpecifierComponent& component);
void from_json(const nlohmann::json& json, TargetSpecifierComponent& component);
void to_json(nlohmann::json& json, const TeleportSceneComponent& component);
void from_json(const nlohmann::json& json, TeleportSceneComponent& component);
void to_json(nlohmann::json& json, const WhenScenarioComponent& component);
void from_json(const nlohmann::json& json, WhenScenarioComponent& component);

// Registers every component type above with the grammar's component types (idempotent).
void RegisterIntentComponentTypes();

} // namespace Verrin::WildWeave::Voice::Intents
