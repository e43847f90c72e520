#include "game/voice/suggestions/VoiceSuggestionCollections.h"

#include "engine/core/Random.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/math/RandomScope.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::BeingComponent;
using ::Verrin::Entities::Components::MagicImmunities;
using ::Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Common::VerrinMath;
using T = SuggestionTemplate;

void GlobalVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) { builder.Only(Entity::World); }
std::vector<SuggestionTemplateEntry> GlobalVoiceSuggestions::BuildSuggestions() {
    return {T{"Make time {0}", {either({"slower", "faster"})}}, T{"Make gravity {0}", {either({"weaker", "stronger"})}},
            T{"Make everything normal", {}}, T{"{0} the room", {either({"Reset", "Clean", "Restart"})}}};
}

void HealthVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.Requires<::WildWeave::HealthComponent>().Requires<BeingComponent>().NotImmuneTo(MagicImmunities::NonPhysicsModification);
}
std::vector<SuggestionTemplateEntry> HealthVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} {1} healthier", {target(), optional(relativeAmount(), 0.5f)}},
                     T{"Make {0} {1} healthy", {target(), optional(absoluteAmount(), 0.5f)}}})};
}

void MakeNormalSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.BaseWeight(10.0f).Not(Entity::World).NotImmuneToAll(MagicImmunities::Everything).Requires<::WildWeave::IsAffectedByMagicComponent>();
}
std::vector<SuggestionTemplateEntry> MakeNormalSuggestions::BuildSuggestions() { return {T{"Make {0} normal", {target()}}}; }

void PhysicsLocomotionSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::PhysicsLocomotion);
}
std::vector<SuggestionTemplateEntry> PhysicsLocomotionSuggestions::BuildSuggestions() {
    return {T{"Make {0} jump", {target()}}, T{"Make {0} fall", {target()}},
            combine({T{"Bring {0} to me", {target()}}, T{"Bring me {0}", {target()}}})};
}

void PhysicsModificationSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::PhysicsModification);
}
std::vector<SuggestionTemplateEntry> PhysicsModificationSuggestions::BuildSuggestions() {
    const WordPtr rel = optional(relativeAmount(), 0.5f);
    const WordPtr abs = optional(absoluteAmount(), 0.5f);
    const WordPtr verb = optional(verbAmount(), 0.5f);
    return {T{"Make {0} weightless", {target()}},
            combine({T{"Make {0} gravity {1} {2}", {target(), rel, either({"weaker", "stronger"})}},
                     T{"{0} the gravity of {1} {2}", {either({"Strengthen", "Weaken"}), target(), verb}}}),
            combine({T{"Make {0} {1} {2}", {target(), rel, either({"heavier", "lighter"})}},
                     T{"Make {0} {1} {2}", {target(), abs, either({"heavy", "light"})}}}),
            combine({T{"Make {0} {1} bouncy", {target(), abs}}, T{"Make {0} {1} less bouncy", {target(), verb}},
                     T{"Make {0} {1} bouncier", {target(), rel}}})};
}

void PinnedVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::Physics).AvoidsNo<IsGrabbedComponent>(0.5f);
}
std::vector<SuggestionTemplateEntry> PinnedVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} pinned {1}", {target(), optional("in the air", 0.5f)}},
                     T{"Pin {0} {1}", {target(), optional("in the air", 0.5f)}}})};
}

void PitchVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.BaseWeight(0.5f).Requires<BeingComponent>();
}
std::vector<SuggestionTemplateEntry> PitchVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} {1} {2} pitch", {target(), optional("have", 0.5f), either({"higher", "lower"})}},
                     T{"Make {0} sound {1}", {target(), either({"higher", "deeper"})}}})};
}

void SizeVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}
std::vector<SuggestionTemplateEntry> SizeVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} {1} {2}", {target(), optional(relativeAmount(), 0.5f), either({"bigger", "larger", "smaller"})}},
                     T{"Make {0} {1} {2}", {target(), optional(absoluteAmount(), 0.5f), either({"big", "small"})}}})};
}

void SpeedVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresConcept<::WildWeave::SpeedConcept>().NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}
std::vector<SuggestionTemplateEntry> SpeedVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} {1} {2}", {target(), optional(relativeAmount(), 0.5f), either({"faster", "slower"})}},
                     T{"Make {0} {1} {2}", {target(), optional(absoluteAmount(), 0.5f), either({"fast", "slow"})}},
                     T{"Make {0} {1} less {2}", {target(), optional(verbAmount(), 0.5f), either({"fast", "slow"})}}})};
}

void StrengthVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresConcept<::WildWeave::StrengthConcept>().NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}
std::vector<SuggestionTemplateEntry> StrengthVoiceSuggestions::BuildSuggestions() {
    return {combine({T{"Make {0} {1} {2}", {target(), optional(relativeAmount(), 0.5f), either({"stronger", "weaker"})}},
                     T{"Make {0} {1} {2}", {target(), optional(absoluteAmount(), 0.5f), either({"strong", "weak"})}},
                     T{"{0} {1} {2}", {either({"Strengthen", "Weaken"}), target(), optional(verbAmount(), 0.5f)}}})};
}

void TransmutationVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::Transmutation);
}
std::vector<SuggestionTemplateEntry> TransmutationVoiceSuggestions::BuildSuggestions() {
    return {T{"Make {0} {1}", {target(), either({"disappear", "vanish", "cease to exist"})}},
            T{"Turn {0} into a {1}", {target(), either({"butterfly", "frog"})}},
            T{"Make {0} {1}", {target(), either({"explode", "blow up"})}}, T{"Turn {0} into a firework", {target()}}};
}

// ---- Summoning

SummoningVoiceSuggestions::SummoningVoiceSuggestions(const VoiceSummoningHandler* voiceSummoningHandler)
    : _hasHandler(voiceSummoningHandler != nullptr) {
    if (voiceSummoningHandler != nullptr)
        summonable = std::make_shared<SummonableObjectWord>(voiceSummoningHandler->LabeledSpawnActions(),
                                                            voiceSummoningHandler->SpecifierComponents());
}

void SummoningVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    if (!_hasHandler) {
        builder.Null();
        return;
    }
    builder.Only(Entity::World);
}

std::vector<SuggestionTemplateEntry> SummoningVoiceSuggestions::BuildSuggestions() {
    return {T{"{0} {1}", {either({"Give me", "Create", "Make"}), summonable}}};
}

std::string SummoningVoiceSuggestions::SummonableObjectWord::GenerateVariant(const SuggestionContext&, int32_t iteration) const {
    if (!_hasFilteredSpawnActions) {
        for (const LabeledSpawnAction& action : _labeledSpawnActions)
            if (action.Weight > 0.0f) _filteredSpawnActions.push_back(&action);
        _hasFilteredSpawnActions = true;
    }
    Common::RandomScope scope = Common::RandomScope::New(iteration);
    std::string text;
    if (Engine::Random::value() < 0.3f && !_specifierComponents.empty()) {
        const SpecifierComponent& component =
            _specifierComponents[static_cast<std::size_t>(VerrinMath::Mod(iteration, static_cast<int32_t>(_specifierComponents.size())))];
        if (!component._specifiers.empty())
            AppendSuggestionWord(text, component._specifiers[static_cast<std::size_t>(
                                           VerrinMath::Mod(iteration, static_cast<int32_t>(component._specifiers.size())))]);
    }
    if (!_filteredSpawnActions.empty()) {
        const LabeledSpawnAction& action = *_filteredSpawnActions[static_cast<std::size_t>(
            VerrinMath::Mod(iteration, static_cast<int32_t>(_filteredSpawnActions.size())))];
        const int32_t strong = CountLeadingStrongWords(action.Labels);
        if (strong >= 1) AppendSuggestionWord(text, action.Labels[static_cast<std::size_t>(VerrinMath::Mod(iteration, strong))]._item);
    }
    if (text.empty()) return text;
    const char first = text.front();
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return (vowel ? "an " : "a ") + text;
}

// ---- Teleportation

const std::vector<TeleportationSuggestions::SceneEntry>& TeleportationSuggestions::SceneNames() {
    using Save::SceneProgression;
    static const std::vector<SceneEntry> names = {
        {"Main", {{"the Tower"}, SceneProgression::Tower}},
        {"Courtyard", {{"the Courtyard"}, SceneProgression::Courtyard}},
        {"Courtyard", {{"the Train stop"}, SceneProgression::TrainStop}},
        {"Courtyard", {{"the Mural"}, SceneProgression::RitualCircle}},
        {"Divizida Dadizuvu", {{"the Fortress", "the Dungeon"}, SceneProgression::ObserverFortress}},
    };
    return names;
}

TeleportationSuggestions::TeleportationSuggestions(const Save::SceneProgressionSaveData& saveData, std::string_view activeSceneName) {
    for (const SceneEntry& entry : SceneNames()) {
        if (entry.SceneName == activeSceneName) continue;
        if (!saveData.IsUnlocked(entry.Combo.Progression)) continue;
        for (const std::string_view text : entry.Combo.Suggestions) _locations.push_back(std::make_shared<ConstantStringWord>(text));
    }
}

void TeleportationSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    if (_locations.empty()) builder.Null();
    builder.Only(Entity::World);
}

std::vector<SuggestionTemplateEntry> TeleportationSuggestions::BuildSuggestions() {
    return {T{"{0} me to {1}", {either({"Take", "Teleport", "Move", "Transport"}), either(_locations)}}};
}

// ---- When scenario

void WhenScenarioSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    if (_handTrackingInput == nullptr || _handTrackingInput->GetTrackingLevel(Input::InputSource::LeftHand) == Input::HandTrackingLevel::None) {
        builder.Null();
        return;
    }
    builder.Only(Entity::World);
}

std::vector<SuggestionTemplateEntry> WhenScenarioSuggestions::BuildSuggestions() {
    std::vector<WordPtr> commands;
    for (const std::string_view command : ExampleCommands) commands.push_back(std::make_shared<ConstantStringWord>(command));
    return {T{"When I {0} {1}", {either({"clap my hands", "snap my fingers"}), either(std::move(commands))}}};
}

std::vector<std::shared_ptr<IVoiceSuggestionCollection>> MakeVoiceSuggestionCollections(
    const VoiceSummoningHandler* summoningHandler, const Save::SceneProgressionSaveData& saveData, std::string_view activeSceneName,
    std::shared_ptr<Input::IHandTrackingInput> handTrackingInput) {
    return {std::make_shared<GlobalVoiceSuggestions>(),
            std::make_shared<HealthVoiceSuggestions>(),
            std::make_shared<MakeNormalSuggestions>(),
            std::make_shared<PhysicsLocomotionSuggestions>(),
            std::make_shared<PhysicsModificationSuggestions>(),
            std::make_shared<PinnedVoiceSuggestions>(),
            std::make_shared<PitchVoiceSuggestions>(),
            std::make_shared<SizeVoiceSuggestions>(),
            std::make_shared<SpeedVoiceSuggestions>(),
            std::make_shared<StrengthVoiceSuggestions>(),
            std::make_shared<SummoningVoiceSuggestions>(summoningHandler),
            std::make_shared<TeleportationSuggestions>(saveData, activeSceneName),
            std::make_shared<TransmutationVoiceSuggestions>(),
            std::make_shared<WhenScenarioSuggestions>(std::move(handTrackingInput))};
}

} // namespace Verrin::WildWeave::Voice
