/*
 * Holds the co-op flag in engine-managed state and changes it in answer to a request event. Init
 * connects the handler, which stores the requested value and then announces it to listeners.
 */
#include "game/coop/CoopModeManager.h"

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/coop/CoopEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Coop {

namespace {

using Verrin::Entities::Events::EntityEvents;

struct CoopState {
    bool enabled = false;
};

CoopState& CoopStatics() { return Engine::EngineState::Get<CoopState>(Engine::TeardownRank::Services); }

void OnCoopTriggeredOnOffEvent(CoopTriggeredOnOffEvent& e) {
    // Stored before the announcement, so a listener that calls IsEnabled while handling it already
    // sees the new value.
    CoopStatics().enabled = e.ToggleOn;
    EntityEvents::Invoke(CoopModeTurnOnOffEvent(CoopStatics().enabled));
}

} // namespace

bool CoopModeManager::IsEnabled() noexcept { return CoopStatics().enabled; }

void CoopModeManager::Init() {
    // Delegates made from the same function compare equal, so this fresh one can remove the
    // subscription left by an earlier run.
    const auto handler = Engine::Delegate<void(CoopTriggeredOnOffEvent&)>::From(&OnCoopTriggeredOnOffEvent);
    // A second run of the hook (a rebooted application) keeps one subscription.
    EntityEvents::UnsubscribeFrom<CoopTriggeredOnOffEvent>(handler);
    EntityEvents::SubscribeTo<CoopTriggeredOnOffEvent>(handler, 0);
}

void CoopModeManager::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "CoopModeManager.Init", &CoopModeManager::Init);
}

} // namespace Verrin::WildWeave::Coop
