#pragma once
// Starts the engine's analytics service in the "production" environment and keeps data collection
// open exactly while the player has accepted the terms and not opted out. Events are handed to the
// service only while data collection is open; anything recorded before the service has started, or
// while collection is closed, is dropped.
//
// The static operations may be used from anywhere on the main thread.
#include <memory>
#include <string>

#include "engine/platform/AnalyticsService.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/analytics/AnalyticsSaveData.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::Analytics::Core {

class AnalyticsManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* Environment = "production";

    static bool HasStartedDataCollection() noexcept;
    static bool HasFinishedInitializing();
    // Dropped unless data collection is open.
    static void RecordCustomEvent(const Engine::AnalyticsEvent& analyticsEvent);
    static void RecordCustomEventByString(const std::string& eventName);
    // Empty until the service has started.
    static std::string GetAnalyticsID();

    void InjectMembers(Engine::DI::Injector& in) override;

    // Forgets the run's collection flag. For tests, which stand for a restart with it.
    static void ResetState() noexcept;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void StartDataCollection();
    static void StopDataCollection();

    bool ConsentGiven() const;
    void OnInitialized();
    void OnHasAcceptedEulaChanged();
    void OnHasOptedOutOfAnalyticsChanged();

    std::shared_ptr<AnalyticsSaveData> _analyticsSaveData;
    std::shared_ptr<Engine::AnalyticsInitialization> _initialization;
};

} // namespace Verrin::Analytics::Core
