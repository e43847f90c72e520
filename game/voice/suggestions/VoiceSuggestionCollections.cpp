/*
 * Holds the weight rules of the concrete collections, the words that some of them add to the
 * templates, and the factory that makes one full set. Each rule method describes through the
 * builder which entities its suggestions fit, and the base class reads the resulting value.
 * Summoning, teleportation and the when scenario also depend on scene data: the summonable things
 * are copied from the handler on demand, destinations are fixed at construction, and hand tracking
 * is asked at each weighing.
 */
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

void GlobalVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) { builder.Only(Entity::World); }

void HealthVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.Requires<::WildWeave::HealthComponent>().Requires<BeingComponent>().NotImmuneTo(MagicImmunities::NonPhysicsModification);
}

// The base weight of 10 is twenty times the 0.5 of the pitch suggestions, the only other
// collection here that sets one. The immunity test is also a different one: NotImmuneToAll with
// Everything, where the others name a single kind to NotImmuneTo.
void MakeNormalSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.BaseWeight(10.0f).Not(Entity::World).NotImmuneToAll(MagicImmunities::Everything).Requires<::WildWeave::IsAffectedByMagicComponent>();
}

void PhysicsLocomotionSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::PhysicsLocomotion);
}

void PhysicsModificationSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::PhysicsModification);
}

void PinnedVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::Physics).AvoidsNo<IsGrabbedComponent>(0.5f);
}

// Being a living thing is the sole requirement; unlike the size, speed and strength rules, this
// one has no immunity test.
void PitchVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.BaseWeight(0.5f).Requires<BeingComponent>();
}

void SizeVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}

void SpeedVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresConcept<::WildWeave::SpeedConcept>().NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}

void StrengthVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresConcept<::WildWeave::StrengthConcept>().NotImmuneTo(MagicImmunities::NonPhysicsModification).Not(Entity::World);
}

void TransmutationVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    builder.RequiresPhysicsBody().NotImmuneTo(MagicImmunities::Transmutation);
}

// ---- Summoning

SummoningVoiceSuggestions::SummoningVoiceSuggestions(const VoiceSummoningHandler* voiceSummoningHandler)
    : _hasHandler(voiceSummoningHandler != nullptr) {
    // The word is made even for a null handler, so templates that name "summonable" still parse;
    // BuildWeightForContext is what keeps the collection from applying.
    summonable = std::make_shared<SummonableObjectWord>(Engine::Handle<const VoiceSummoningHandler>(voiceSummoningHandler));
}

void SummoningVoiceSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    // The flag records only whether a handler was given at construction. One that goes away later
    // does not change the weight.
    if (!_hasHandler) {
        builder.Null();
        return;
    }
    builder.Only(Entity::World);
}

// Each template gets the same word object, so the things it copies from the handler are fetched
// once for the whole collection.
WordPtr SummoningVoiceSuggestions::NamedWord(std::string_view name) {
    return name == "summonable" ? summonable : BaseVoiceSuggestionCollection::NamedWord(name);
}

SummoningVoiceSuggestions::SummonableObjectWord::SummonableObjectWord(const std::vector<LabeledSpawnAction>& labeledSpawnActions,
                                                                     std::vector<SpecifierComponent> specifierComponents)
    : _specifierComponents(std::move(specifierComponents)), _hasSpawnActions(true) {
    // The flag set above makes GenerateVariant skip the handler, which is null here, so the weight
    // filter has to be applied in this constructor as well.
    for (const LabeledSpawnAction& action : labeledSpawnActions)
        if (action.Weight > 0.0f) _spawnActions.push_back(action);
}

// Builds the phrase from the iteration: a seeded draw decides on a specifier, and remainders pick
// the entries. For iteration 7, three specifier components give index 1, five spawn actions give
// index 2 and two strong labels give index 1.
std::string SummoningVoiceSuggestions::SummonableObjectWord::GenerateVariant(const SuggestionContext&, int32_t iteration) const {
    if (!_hasSpawnActions) {
        const VoiceSummoningHandler* handler = _handler.Get();
        // Until the handler has built its things the flag stays false, so each call asks again.
        // After that the copies are used for good: later changes in the handler are not seen, and
        // the word keeps working if the handler goes away.
        if (handler != nullptr && handler->SummonablesBuilt()) {
            for (const LabeledSpawnAction& action : handler->LabeledSpawnActions())
                if (action.Weight > 0.0f) _spawnActions.push_back(action);
            _specifierComponents = handler->SpecifierComponents();
            _hasSpawnActions = true;
        }
    }
    // A scope of its own ties the specifier draw to the iteration, not to where the word stands in
    // the sentence.
    Common::RandomScope scope = Common::RandomScope::New(iteration);
    std::string text;
    // A draw below 0.3 asks for a specifier, about three times in ten. The lists are tested for
    // being empty before each Mod, since a remainder by zero is undefined.
    if (Engine::Random::value() < 0.3f && !_specifierComponents.empty()) {
        const SpecifierComponent& component =
            _specifierComponents[static_cast<std::size_t>(VerrinMath::Mod(iteration, static_cast<int32_t>(_specifierComponents.size())))];
        if (!component._specifiers.empty())
            AppendSuggestionWord(text, component._specifiers[static_cast<std::size_t>(
                                           VerrinMath::Mod(iteration, static_cast<int32_t>(component._specifiers.size())))]);
    }
    if (!_spawnActions.empty()) {
        const LabeledSpawnAction& action =
            _spawnActions[static_cast<std::size_t>(VerrinMath::Mod(iteration, static_cast<int32_t>(_spawnActions.size())))];
        // Only the strong labels at the front of the list can be picked, so a strong label behind
        // a weak one is passed over. With none in front, the thing adds no text.
        const int32_t strong = CountLeadingStrongWords(action.Labels);
        if (strong >= 1) AppendSuggestionWord(text, action.Labels[static_cast<std::size_t>(VerrinMath::Mod(iteration, strong))]._item);
    }
    // With neither a specifier nor a label the result stays empty, without a stray article.
    if (text.empty()) return text;
    // The article is chosen last because a specifier may come first: "automaton" gives "an
    // automaton", but with "big" in front it becomes "a big automaton". Only lowercase vowels are
    // matched.
    const char first = text.front();
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return (vowel ? "an " : "a ") + text;
}

// ---- Teleportation

const std::vector<TeleportationSuggestions::SceneEntry>& TeleportationSuggestions::SceneNames() {
    using Save::SceneProgression;
    // One scene may have several entries, each with its own progression, and one entry may have
    // several names. The views point to string literals, so words can be built from them at any
    // time.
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
    // Being in "Courtyard" removes all three of its entries. With everything unlocked and "Main"
    // active, five words remain, because the last entry adds both of its names. The save data is
    // read only here, so a later unlock needs a new collection.
    for (const SceneEntry& entry : SceneNames()) {
        if (entry.SceneName == activeSceneName) continue;
        if (!saveData.IsUnlocked(entry.Combo.Progression)) continue;
        for (const std::string_view text : entry.Combo.Suggestions) _locations.push_back(std::make_shared<ConstantStringWord>(text));
    }
}

void TeleportationSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    // Without destinations there is nothing for the sentence to name, so the weight is nulled.
    if (_locations.empty()) builder.Null();
    builder.Only(Entity::World);
}

WordPtr TeleportationSuggestions::NamedWord(std::string_view name) {
    // The list is passed by copy, since DestinationCount and the weight rule still need _locations
    // afterwards.
    return name == "destination" ? either(_locations) : BaseVoiceSuggestionCollection::NamedWord(name);
}

// ---- When scenario

void WhenScenarioSuggestions::BuildWeightForContext(ContextWeightBuilder& builder) {
    // The null test must come first, as the call goes through the pointer. The level is read at
    // each weighing, so the suggestions come and go with left-hand tracking.
    if (_handTrackingInput == nullptr || _handTrackingInput->GetTrackingLevel(Input::InputSource::LeftHand) == Input::HandTrackingLevel::None) {
        builder.Null();
        return;
    }
    builder.Only(Entity::World);
}

WordPtr WhenScenarioSuggestions::NamedWord(std::string_view name) {
    if (name != "example") return BaseVoiceSuggestionCollection::NamedWord(name);
    // Each command becomes one constant word, however many words it has, so a variation shows a
    // whole command.
    std::vector<WordPtr> commands;
    for (const std::string_view command : ExampleCommands) commands.push_back(std::make_shared<ConstantStringWord>(command));
    return either(std::move(commands));
}

// The save data and scene name are used only during this call and need not outlive it. The
// summoning handler is not owned by the set, while the hand tracking input is shared with its last
// collection.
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
