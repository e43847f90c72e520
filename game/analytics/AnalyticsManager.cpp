/*
 * Starts the analytics service and opens or closes data collection as the player's consent
 * changes. Awake requests the start, and Update waits for the answer and then opens collection if
 * consent was already given. Later changes arrive through the two events of the save data, which
 * are listened to only while the component is enabled. The static operations check the state of
 * the service themselves, so calling them too early has no effect or gives an empty result.
 */
#include "game/analytics/AnalyticsManager.h"

#include <exception>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/analytics/CustomAnalyticsEvents.h"

namespace Verrin::Analytics::Core {

namespace {
struct AnalyticsManagerStaticState {
    bool hasStartedDataCollection = false;
};

// Returns a reference into the engine's state, so what the callers write through it is kept for
// the next call.
AnalyticsManagerStaticState& AnalyticsManagerStatics() {
    return Engine::EngineState::Get<AnalyticsManagerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool AnalyticsManager::HasStartedDataCollection() noexcept {
    // This is the manager's own record of its last start or stop; IsCollecting asks the service
    // instead.
    return AnalyticsManagerStatics().hasStartedDataCollection;
}

void AnalyticsManager::ResetState() noexcept { AnalyticsManagerStatics().hasStartedDataCollection = false; }

bool AnalyticsManager::HasFinishedInitializing() { return Engine::AnalyticsService::isInitialized(); }

namespace {
// Without the player's consent nothing is handed to the service at all, so nothing recorded then can be
// sent once collection opens.
bool IsCollecting() { return AnalyticsManager::HasFinishedInitializing() && Engine::AnalyticsService::isCollecting(); }
} // namespace

void AnalyticsManager::RecordCustomEvent(const Engine::AnalyticsEvent& analyticsEvent) {
    if (!IsCollecting()) return;
    Engine::AnalyticsService::RecordEvent(analyticsEvent);
}

void AnalyticsManager::RecordCustomEventByString(const std::string& eventName) {
    if (!IsCollecting()) return;
    Engine::AnalyticsService::RecordEvent(eventName);
}

std::string AnalyticsManager::GetAnalyticsID() {
    if (!HasFinishedInitializing()) return {};
    return Engine::AnalyticsService::userId();
}

void AnalyticsManager::StartDataCollection() {
    // Consent given before the service is ready is not lost by returning here: OnInitialized
    // checks it again once the start has succeeded.
    if (!HasFinishedInitializing()) return;
    Engine::AnalyticsService::StartDataCollection();
    AnalyticsManagerStatics().hasStartedDataCollection = true;
}

void AnalyticsManager::StopDataCollection() {
    if (!HasFinishedInitializing()) return;
    Engine::AnalyticsService::StopDataCollection();
    AnalyticsManagerStatics().hasStartedDataCollection = false;
}

void AnalyticsManager::InjectMembers(Engine::DI::Injector& in) { in(_analyticsSaveData); }

void AnalyticsManager::Awake() {
    try {
        _initialization = Engine::AnalyticsService::InitializeAsync(Environment);
    } catch (const std::exception& e) {
        // After an exception `_initialization` is still empty, so Update returns at once on every
        // frame and no second attempt is made.
        Engine::Log::Error(std::string("Analytics could not start: ") + e.what());
        return;
    }
    // A service that was running already answers at once.
    Update();
}

void AnalyticsManager::Update() {
    if (!_initialization || !_initialization->isDone()) return;
    // Emptying the member before looking at the result means that success or failure is handled
    // only once; later frames stop at the first check.
    const auto initialization = std::move(_initialization);
    _initialization.reset();
    if (!initialization->succeeded()) {
        Engine::Log::Error("Analytics could not start: " + initialization->error());
        return;
    }
    OnInitialized();
}

void AnalyticsManager::OnEnable() {
    if (!_analyticsSaveData) return;
    _analyticsSaveData->HasAcceptedEulaChangedEvent.Add(
        Engine::Delegate<void()>::From<&AnalyticsManager::OnHasAcceptedEulaChanged>(this));
    _analyticsSaveData->HasOptedOutOfAnalyticsChangedEvent.Add(
        Engine::Delegate<void()>::From<&AnalyticsManager::OnHasOptedOutOfAnalyticsChanged>(this));
}

void AnalyticsManager::OnDisable() {
    if (!_analyticsSaveData) return;
    // Remove is given a delegate built from the same method and object as in OnEnable; the two
    // must stay in step for the subscription to be found.
    _analyticsSaveData->HasAcceptedEulaChangedEvent.Remove(
        Engine::Delegate<void()>::From<&AnalyticsManager::OnHasAcceptedEulaChanged>(this));
    _analyticsSaveData->HasOptedOutOfAnalyticsChangedEvent.Remove(
        Engine::Delegate<void()>::From<&AnalyticsManager::OnHasOptedOutOfAnalyticsChanged>(this));
}

bool AnalyticsManager::ConsentGiven() const {
    // Missing save data counts as no consent.
    return _analyticsSaveData && _analyticsSaveData->HasAcceptedEula() && !_analyticsSaveData->HasOptedOutOfAnalytics();
}

void AnalyticsManager::OnInitialized() {
    if (ConsentGiven()) StartDataCollection();
}

void AnalyticsManager::OnHasAcceptedEulaChanged() {
    if (ConsentGiven()) StartDataCollection();
}

void AnalyticsManager::OnHasOptedOutOfAnalyticsChanged() {
    // No null check is needed, since this runs only from an event of the save data itself. The
    // setter stores the value before raising the event, so the new choice is read here.
    if (_analyticsSaveData->HasOptedOutOfAnalytics()) {
        // Recorded while collection is still open, so the opt-out itself is sent.
        RecordCustomEvent(CustomEvents::UserOptedOutEvent(true));
        StopDataCollection();
    } else if (_analyticsSaveData->HasAcceptedEula()) {
        // Collection must be open before the event is recorded, or RecordCustomEvent would drop
        // it.
        StartDataCollection();
        RecordCustomEvent(CustomEvents::UserOptedOutEvent(false));
    }
}

} // namespace Verrin::Analytics::Core
