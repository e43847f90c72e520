#pragma once
// The fourteen collections of every suggestion the game shows: each with its weight rules here and
// its templates in the data asset of its name (assets/data/voice-suggestions). Collections read their scene data (the summoning handler's things, the unlocked
// destinations, the hand tracking) when made, so each scene's container makes its own set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/voice/suggestions/VoiceSuggestionCollection.h"
#include "game/voice/summoning/SpecifierActions.h"
#include "game/voice/summoning/VoiceSummoningHandler.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::WildWeave::Voice {

#define WW_SUGGESTION_COLLECTION(Name)                                                                   \
    class Name final : public BaseVoiceSuggestionCollection {                                            \
    protected:                                                                                           \
        void BuildWeightForContext(ContextWeightBuilder& builder) override;                              \
        std::string_view CollectionName() const override { return #Name; }                               \
    };

WW_SUGGESTION_COLLECTION(GlobalVoiceSuggestions)
WW_SUGGESTION_COLLECTION(HealthVoiceSuggestions)
WW_SUGGESTION_COLLECTION(MakeNormalSuggestions)
WW_SUGGESTION_COLLECTION(PhysicsLocomotionSuggestions)
WW_SUGGESTION_COLLECTION(PhysicsModificationSuggestions)
WW_SUGGESTION_COLLECTION(PinnedVoiceSuggestions)
WW_SUGGESTION_COLLECTION(PitchVoiceSuggestions)
WW_SUGGESTION_COLLECTION(SizeVoiceSuggestions)
WW_SUGGESTION_COLLECTION(SpeedVoiceSuggestions)
WW_SUGGESTION_COLLECTION(StrengthVoiceSuggestions)
WW_SUGGESTION_COLLECTION(TransmutationVoiceSuggestions)

#undef WW_SUGGESTION_COLLECTION

class SummoningVoiceSuggestions final : public BaseVoiceSuggestionCollection {
public:
    // "a"/"an", sometimes a specifier, then a strong label of a summonable thing (weight above 0),
    // seeded by the iteration. Reads the handler's summonable things the first time it is asked once
    // the handler has built them (it builds them on waking, after the collections are made); nothing
    // while the handler is gone or not yet awake.
    class SummonableObjectWord final : public VoiceSuggestionWord {
    public:
        explicit SummonableObjectWord(Engine::Handle<const VoiceSummoningHandler> handler) : _handler(handler) {}
        // Fixed things to name, no handler.
        SummonableObjectWord(const std::vector<LabeledSpawnAction>& labeledSpawnActions, std::vector<SpecifierComponent> specifierComponents);
        bool HasVariations() const override { return true; }
        std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const override;

    private:
        Engine::Handle<const VoiceSummoningHandler> _handler;
        mutable std::vector<LabeledSpawnAction> _spawnActions; // those of weight above 0
        mutable std::vector<SpecifierComponent> _specifierComponents;
        mutable bool _hasSpawnActions = false;
    };

    // No handler: the collection never applies.
    explicit SummoningVoiceSuggestions(const VoiceSummoningHandler* voiceSummoningHandler);

protected:
    void BuildWeightForContext(ContextWeightBuilder& builder) override;
    std::string_view CollectionName() const override { return "SummoningVoiceSuggestions"; }
    // "summonable": the summonable-object word.
    WordPtr NamedWord(std::string_view name) override;

private:
    bool _hasHandler = false;
    WordPtr summonable;
};

class TeleportationSuggestions final : public BaseVoiceSuggestionCollection {
public:
    struct TeleportSceneSuggestionCombo {
        std::vector<std::string_view> Suggestions;
        Save::SceneProgression Progression;
    };
    struct SceneEntry {
        std::string_view SceneName;
        TeleportSceneSuggestionCombo Combo;
    };
    static const std::vector<SceneEntry>& SceneNames();

    // The destinations unlocked in the record, less the active scene's own.
    TeleportationSuggestions(const Save::SceneProgressionSaveData& saveData, std::string_view activeSceneName);
    int32_t DestinationCount() const noexcept { return static_cast<int32_t>(_locations.size()); }

protected:
    void BuildWeightForContext(ContextWeightBuilder& builder) override;
    std::string_view CollectionName() const override { return "TeleportationSuggestions"; }
    // "destination": one of the destinations.
    WordPtr NamedWord(std::string_view name) override;

private:
    std::vector<WordPtr> _locations;
};

class WhenScenarioSuggestions final : public BaseVoiceSuggestionCollection {
public:
    static constexpr std::string_view ExampleCommands[] = {"make this explode", "summon an automaton", "make me bigger",
                                                           "make everything normal", "turn this into a butterfly"};

    // No input: the collection never applies.
    explicit WhenScenarioSuggestions(std::shared_ptr<Input::IHandTrackingInput> handTrackingInput)
        : _handTrackingInput(std::move(handTrackingInput)) {}

protected:
    void BuildWeightForContext(ContextWeightBuilder& builder) override;
    std::string_view CollectionName() const override { return "WhenScenarioSuggestions"; }
    // "example": one of ExampleCommands.
    WordPtr NamedWord(std::string_view name) override;

private:
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
};

// All fourteen, in the order the generator weighs them.
std::vector<std::shared_ptr<IVoiceSuggestionCollection>> MakeVoiceSuggestionCollections(
    const VoiceSummoningHandler* summoningHandler, const Save::SceneProgressionSaveData& saveData, std::string_view activeSceneName,
    std::shared_ptr<Input::IHandTrackingInput> handTrackingInput);

} // namespace Verrin::WildWeave::Voice
