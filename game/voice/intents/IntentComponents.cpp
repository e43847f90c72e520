/*
 * Turns the intent components into text and JSON and back, and makes their types known to the
 * grammar. Enumerations have two forms: ToString gives a name for display, while the stored JSON
 * holds the integer, so renumbering a value changes the meaning of graphs already stored. The JSON
 * library finds the to_json and from_json pairs by argument-dependent lookup, which is why they
 * stay in the components' own namespace and outside the unnamed one.
 */
#include "game/voice/intents/IntentComponents.h"

#include <array>

#include "engine/core/TypeRegistry.h"
#include "packages/intents/IntentComponentTypes.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {

// Uses the value itself as the position in names, so each table must list its names in numeric
// order from 0 without gaps. For AmountModifier, 3 gives "Much" and 9, being past the end, gives
// "9". The test for negatives comes before the unsigned cast, which would turn them into huge
// positions.
template <class E, std::size_t N>
std::string Name(E value, const std::array<const char*, N>& names) {
    const auto index = static_cast<int32_t>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) return names[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

// Throws when the field is missing or is not a number. The range is not checked: a number outside
// the enumeration is kept as it is, which the fixed int32_t underlying type allows, and ToString
// then shows the number.
template <class E>
E ReadEnum(const nlohmann::json& json, const char* field) {
    return static_cast<E>(json.at(field).get<int32_t>());
}

} // namespace

std::string ToString(AmountModifier value) {
    return Name(value, std::array{"None", "Tiny", "Little", "Much", "Ridiculous", "Contextual"});
}
std::string ToString(TargetSpecificity value) { return Name(value, std::array{"Specific", "All", "Random"}); }
// "Her" is a name here (6) and among the possessives (3), so the text alone does not tell the two
// enumerations apart.
std::string ToString(Demonstrative value) {
    return Name(value, std::array{"This", "That", "These", "Those", "It", "Him", "Her", "Them", "The", "A"});
}
std::string ToString(Possessive value) { return Name(value, std::array{"My", "Your", "His", "Her", "Its", "Their"}); }
std::string ToString(Interrogative value) { return Name(value, std::array{"What", "Who"}); }
std::string ToString(LocationSpecifier value) {
    return Name(value, std::array{"Over", "Under", "NextTo", "Behind", "InFrontOf", "Inside"});
}
std::string ToString(WhenScenarioType value) { return Name(value, std::array{"Snap", "Clap"}); }

// Hashes the type's full name, not its TypeId. When the reference yields no type, the name held in
// the reference is used instead, so it still contributes to the hash. The index is part of the
// hash because the same concept at another place in the command is a different component.
void ConceptTypeComponent::AppendHash(Engine::Hash128& hash) const {
    const Engine::TypeId type = TypeReference;
    hash.Append(type ? Engine::TypeRegistry::FullName(type) : TypeReference._typeName);
    hash.Append(Index);
}

// For the tags, being present is the whole value. They are written as an empty object, since a
// JSON value left unset would be null, and reading them looks at nothing in the JSON.
void to_json(nlohmann::json& json, const AbsoluteMultiplierComponent&) { json = nlohmann::json::object(); }
void from_json(const nlohmann::json&, AbsoluteMultiplierComponent& component) { component = {}; }
void to_json(nlohmann::json& json, const ResetComponent&) { json = nlohmann::json::object(); }
void from_json(const nlohmann::json&, ResetComponent& component) { component = {}; }
void to_json(nlohmann::json& json, const ReverseMultiplierComponent&) { json = nlohmann::json::object(); }
void from_json(const nlohmann::json&, ReverseMultiplierComponent& component) { component = {}; }

void to_json(nlohmann::json& json, const AmountModifierComponent& component) {
    // The JSON library reads a braced list of string-and-value pairs as an object, so both pairs
    // of braces matter. Much is stored as {"AmountModifier": 3}.
    json = {{"AmountModifier", static_cast<int32_t>(component.AmountModifier)}};
}
void from_json(const nlohmann::json& json, AmountModifierComponent& component) {
    component.AmountModifier = ReadEnum<AmountModifier>(json, "AmountModifier");
}

void to_json(nlohmann::json& json, const ConceptTypeComponent& component) {
    json = {{"TypeReference", component.TypeReference}, {"Index", component.Index}};
}
// Index is taken as stored. The ascending order of an intent's list comes from where
// ConceptWord::AddComponents inserts, not from reading.
void from_json(const nlohmann::json& json, ConceptTypeComponent& component) {
    component.TypeReference = json.at("TypeReference").get<Common::TypeReference<void>>();
    component.Index = json.at("Index").get<int32_t>();
}

void to_json(nlohmann::json& json, const DemonstrativeComponent& component) {
    json = {{"Demonstrative", static_cast<int32_t>(component.Demonstrative)}};
}
void from_json(const nlohmann::json& json, DemonstrativeComponent& component) {
    component.Demonstrative = ReadEnum<Demonstrative>(json, "Demonstrative");
}

void to_json(nlohmann::json& json, const InterrogativeComponent& component) {
    json = {{"Interrogative", static_cast<int32_t>(component.Interrogative)}};
}
void from_json(const nlohmann::json& json, InterrogativeComponent& component) {
    component.Interrogative = ReadEnum<Interrogative>(json, "Interrogative");
}

void to_json(nlohmann::json& json, const PossessiveComponent& component) {
    json = {{"Possessive", static_cast<int32_t>(component.Possessive)}};
}
void from_json(const nlohmann::json& json, PossessiveComponent& component) {
    component.Possessive = ReadEnum<Possessive>(json, "Possessive");
}

void to_json(nlohmann::json& json, const SentimentComponent& component) {
    json = {{"Positive", component.Positive}, {"Negative", component.Negative}};
}
// The conversion to uint8_t does not check the range: a stored 256 would become 0, in line with
// counters that wrap modulo 256.
void from_json(const nlohmann::json& json, SentimentComponent& component) {
    component.Positive = json.at("Positive").get<uint8_t>();
    component.Negative = json.at("Negative").get<uint8_t>();
}

void to_json(nlohmann::json& json, const SpellComponent& component) { json = {{"Spell", component.Spell}}; }
// An empty string is accepted; a missing field or a value that is not a string throws.
void from_json(const nlohmann::json& json, SpellComponent& component) { component.Spell = json.at("Spell").get<std::string>(); }

void to_json(nlohmann::json& json, const TargetLabelComponent& component) { json = {{"Label", component.Label}}; }
void from_json(const nlohmann::json& json, TargetLabelComponent& component) {
    component.Label = json.at("Label").get<std::string>();
}

void to_json(nlohmann::json& json, const TargetSpecificityComponent& component) {
    json = {{"TargetSpecificity", static_cast<int32_t>(component.TargetSpecificity)}};
}
void from_json(const nlohmann::json& json, TargetSpecificityComponent& component) {
    component.TargetSpecificity = ReadEnum<TargetSpecificity>(json, "TargetSpecificity");
}

void to_json(nlohmann::json& json, const TargetSpecifierComponent& component) {
    json = {{"Specifier", component.Specifier}};
}
void from_json(const nlohmann::json& json, TargetSpecifierComponent& component) {
    component.Specifier = json.at("Specifier").get<std::string>();
}

void to_json(nlohmann::json& json, const TeleportSceneComponent& component) {
    json = {{"SceneName", component.SceneName}};
}
void from_json(const nlohmann::json& json, TeleportSceneComponent& component) {
    component.SceneName = json.at("SceneName").get<std::string>();
}

// The field is named just "Type"; a clap is stored as {"Type": 1}.
void to_json(nlohmann::json& json, const WhenScenarioComponent& component) {
    json = {{"Type", static_cast<int32_t>(component.Type)}};
}
void from_json(const nlohmann::json& json, WhenScenarioComponent& component) {
    component.Type = ReadEnum<WhenScenarioType>(json, "Type");
}

// A component type added to the header needs a line here as well as its to_json and from_json
// pair.
void RegisterIntentComponentTypes() {
    using ::Verrin::Intents::IntentComponentTypes;
    // The initialiser of a function-local static runs once, so later calls do nothing, and the
    // language makes simultaneous first calls wait for it. If a registration throws, the static
    // stays uninitialised and the next call starts again from the first type.
    static const bool registered = [] {
        IntentComponentTypes::Register<AbsoluteMultiplierComponent>();
        IntentComponentTypes::Register<AmountModifierComponent>();
        IntentComponentTypes::Register<ConceptTypeComponent>();
        IntentComponentTypes::Register<DemonstrativeComponent>();
        IntentComponentTypes::Register<InterrogativeComponent>();
        IntentComponentTypes::Register<PossessiveComponent>();
        IntentComponentTypes::Register<ResetComponent>();
        IntentComponentTypes::Register<ReverseMultiplierComponent>();
        IntentComponentTypes::Register<SentimentComponent>();
        IntentComponentTypes::Register<SpellComponent>();
        IntentComponentTypes::Register<TargetLabelComponent>();
        IntentComponentTypes::Register<TargetSpecificityComponent>();
        IntentComponentTypes::Register<TargetSpecifierComponent>();
        IntentComponentTypes::Register<TeleportSceneComponent>();
        IntentComponentTypes::Register<WhenScenarioComponent>();
        return true;
    }();
    (void)registered;
}

} // namespace Verrin::WildWeave::Voice::Intents
