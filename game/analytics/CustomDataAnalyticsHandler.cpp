/*
 * Turns entity events into analytics events while enabled, and reports the device and the stay in
 * the scene through AnalyticsManager. OnEnable subscribes the entries and notes the scene's name
 * and start times, Update polls until the waiting events can go out, and OnDisable or
 * OnApplicationQuit closes with the exit. A raised entity event takes its own path, through
 * Convert to the factory registered for the entry's conversion type.
 */
#include "game/analytics/CustomDataAnalyticsHandler.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/CustomAnalyticsEvents.h"

namespace Verrin::Analytics::CustomEvents {

namespace {
struct CustomDataAnalyticsHandlerStaticState {
    // Kept outside the handler, so the handler of the next scene sees that the device event has
    // gone out.
    bool hasLoggedDeviceInfo = false;
};

CustomDataAnalyticsHandlerStaticState& CustomDataAnalyticsHandlerStatics() {
    return Engine::EngineState::Get<CustomDataAnalyticsHandlerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

void CustomDataAnalyticsHandler::ResetState() noexcept {
    CustomDataAnalyticsHandlerStatics().hasLoggedDeviceInfo = false;
}

using Core::AnalyticsManager;
using Entities::BoxedValue;
using Entities::Entity;
using Entities::Events::EntityEventsNonGeneric;

void CustomDataAnalyticsHandler::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void CustomDataAnalyticsHandler::OnEnable() {
    for (ConvertEntityEventToCustomAnalyticsEvent& entry : _convertEntityEventToCustomAnalyticsEvents) {
        // Cleared first, so that a skipped entry keeps a null handler and OnDisable passes over
        // it.
        entry.EventHandler = nullptr;
        if (entry.EntityEvent.Type().IsNull()) {
            Engine::Log::Warning("The analytics entry names no known entity event type (\"" +
                                 entry.EntityEvent.SerializedTypeName() + "\"); it is skipped.");
            continue;
        }
        // The lambda keeps the entry's address, so the vector must not be resized or reassigned
        // while the handler is enabled.
        const ConvertEntityEventToCustomAnalyticsEvent* key = &entry;
        entry.EventHandler = EntityEventsNonGeneric::NonGenericEntityEventHandler::FromLambda(
            key, [key](BoxedValue& entityEvent, Entity, Entity) { Convert(*key, entityEvent); });
        EntityEventsNonGeneric::SubscribeToPost(entry.EntityEvent.Type(), entry.EventHandler);
    }
    _timeWhenEnteredScene = Engine::Time::time();
    _unscaledWhenEnteredScene = Engine::Time::unscaledTime();
    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    // Copied now, so the exit names the scene entered even if another one is active by then.
    _sceneName = scene != nullptr ? scene->name() : std::string();
}

bool CustomDataAnalyticsHandler::CanSend() {
    return AnalyticsManager::HasFinishedInitializing() && AnalyticsManager::HasStartedDataCollection();
}

void CustomDataAnalyticsHandler::Update() {
    // Tested before the scene entry, so the device event comes first when both can go in one
    // frame; a null user holds back only this event.
    if (!CustomDataAnalyticsHandlerStatics().hasLoggedDeviceInfo && _userInfo && _userInfo->IsLoaded() && CanSend()) {
        AnalyticsManager::RecordCustomEvent(DeviceInfoEvent());
        CustomDataAnalyticsHandlerStatics().hasLoggedDeviceInfo = true;
    }
    if (!_hasLoggedSceneEntered && CanSend()) {
        AnalyticsManager::RecordCustomEvent(SceneEnteredEvent(_sceneName));
        _hasLoggedSceneEntered = true;
    }
}

void CustomDataAnalyticsHandler::OnDisable() {
    for (ConvertEntityEventToCustomAnalyticsEvent& entry : _convertEntityEventToCustomAnalyticsEvents)
        if (entry.EventHandler) EntityEventsNonGeneric::UnsubscribeFromPost(entry.EntityEvent.Type(), entry.EventHandler);
    if (!_hasLoggedSceneExited) SendSceneExited();
}

void CustomDataAnalyticsHandler::OnApplicationQuit() {
    // The disabling that follows the quit must not send a second exit.
    _hasLoggedSceneExited = true;
    SendSceneExited();
}

void CustomDataAnalyticsHandler::SendSceneExited() {
    AnalyticsManager::RecordCustomEvent(SceneExitedEvent(_sceneName, Engine::Time::time() - _timeWhenEnteredScene,
                                                         Engine::Time::unscaledTime() - _unscaledWhenEnteredScene));
}

void CustomDataAnalyticsHandler::Convert(const ConvertEntityEventToCustomAnalyticsEvent& entry, BoxedValue& entityEvent) {
    // The instance in made owns the event and conversion is a plain pointer into it, so made must
    // live until the record call returns.
    const FromEntityEvents::AnalyticsEventConversions::Made made =
        FromEntityEvents::AnalyticsEventConversions::Create(entry.AnalyticsEvent.Type(), entityEvent);
    if (made.conversion != nullptr && made.conversion->ShouldRecord()) AnalyticsManager::RecordCustomEvent(*made.conversion);
}

} // namespace Verrin::Analytics::CustomEvents
