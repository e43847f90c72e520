/*
 * Watches multiplier changes on speed concept entities while the handler is enabled and shows one
 * discomfort warning for the user. OnEnable subscribes after the base class has started and
 * OnDisable unsubscribes before it stops; the callback works from the concept entity back to its
 * owner. The flag that stops a second warning lives in engine state, not in the handler, so
 * handlers share it.
 */
#include "game/voice/handlers/SpeedConceptMultiplierVoiceEventHandler.h"

#include "engine/core/EngineState.h"

#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/ui/SubtitlesExtensions.h"

namespace Verrin::WildWeave::Voice {

namespace {
struct SpeedConceptMultiplierVoiceEventHandlerStaticState {
    bool warningPromptDisplayed = false;
};

SpeedConceptMultiplierVoiceEventHandlerStaticState& SpeedConceptMultiplierVoiceEventHandlerStatics() {
    return Engine::EngineState::Get<SpeedConceptMultiplierVoiceEventHandlerStaticState>(
        Engine::TeardownRank::LiveObjects);
}
} // namespace

bool SpeedConceptMultiplierVoiceEventHandler::WarningPromptDisplayed() noexcept {
    return SpeedConceptMultiplierVoiceEventHandlerStatics().warningPromptDisplayed;
}

using ::Verrin::Entities::Events::EntityEvents;

SpeedConceptMultiplierVoiceEventHandler::~SpeedConceptMultiplierVoiceEventHandler() {
    // Covers a handler destroyed while still subscribed, which would otherwise leave the event
    // system with a dangling target.
    EntityEvents::Unimplement<&SpeedConceptMultiplierVoiceEventHandler::OnSpeedMultiplierComponentChanged>(this);
}

void SpeedConceptMultiplierVoiceEventHandler::OnEnable() {
    BaseConceptMultiplierMagicVoiceEventHandler::OnEnable();
    // The filter lets through only changes on entities carrying the speed concept, so the callback
    // need not check which concept's multiplier changed.
    EntityEvents::Implement<&SpeedConceptMultiplierVoiceEventHandler::OnSpeedMultiplierComponentChanged>(
        this, 0,
        std::make_shared<::Verrin::Entities::Events::FilterToEntitiesWithComponent<
            MultiplierChangedEvent, ::WildWeave::ConceptComponent<::WildWeave::SpeedConcept>>>());
}

void SpeedConceptMultiplierVoiceEventHandler::OnDisable() {
    EntityEvents::Unimplement<&SpeedConceptMultiplierVoiceEventHandler::OnSpeedMultiplierComponentChanged>(this);
    BaseConceptMultiplierMagicVoiceEventHandler::OnDisable();
}

void SpeedConceptMultiplierVoiceEventHandler::OnSpeedMultiplierComponentChanged(MultiplierChangedEvent&,
                                                                                Entity conceptEntity) {
    if (SpeedConceptMultiplierVoiceEventHandlerStatics().warningPromptDisplayed || _subtitles == nullptr ||
        _userInfo == nullptr || !_userInfo->IsVR())
        return;
    const Entity owner = ::WildWeave::SubConceptComponentExtensions::GetConceptRootParent(conceptEntity);
    if (!owner.IsPartOfUser()) return;
    // The stored value, already clamped, as every reader of the user's speed sees it.
    if (::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::SpeedConcept>(owner) <= _warningThreshold) return;
    UI::SubtitlesExtensions::Add(*_subtitles, WarningText);
    // Set only after the subtitle was added, so a fast user outside the headset does not use up
    // the one warning.
    SpeedConceptMultiplierVoiceEventHandlerStatics().warningPromptDisplayed = true;
}

} // namespace Verrin::WildWeave::Voice
