#pragma once
// One per scene: sends the device event once per run and the scene's entry and exit, and turns the
// entity events chosen in its entries into analytics events. Runs early in each frame.
//
// The device and entry events wait until the service has started and data collection is open (and, for
// the device, until the user rig has loaded); the exit is sent when the handler is disabled or the
// application quits, whichever comes first. An entry naming no known event type is logged and
// skipped; the other entries still listen.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/analytics/EntityEventToCustomAnalyticsEvent.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::Analytics::CustomEvents {

// Marks a type reference that names an entity event type.
struct EntityEventTypeKind;

class CustomDataAnalyticsHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -9;

    struct ConvertEntityEventToCustomAnalyticsEvent {
        Common::TypeReference<EntityEventTypeKind> EntityEvent;
        Common::TypeReference<FromEntityEvents::EntityEventToCustomAnalyticsEvent> AnalyticsEvent;
        // Made while the handler is enabled.
        Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler EventHandler;
    };

    // Set before the handler is enabled.
    std::vector<ConvertEntityEventToCustomAnalyticsEvent> _convertEntityEventToCustomAnalyticsEvents;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Forgets that the device event was sent. For tests, which stand for a restart with it.
    static void ResetState() noexcept;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    static bool CanSend();
    void SendSceneExited();
    static void Convert(const ConvertEntityEventToCustomAnalyticsEvent& entry, Entities::BoxedValue& entityEvent);

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    bool _hasLoggedSceneEntered = false;
    float _timeWhenEnteredScene = 0.0f;
    float _unscaledWhenEnteredScene = 0.0f;
    std::string _sceneName;
    bool _hasLoggedSceneExited = false;
};

} // namespace Verrin::Analytics::CustomEvents
