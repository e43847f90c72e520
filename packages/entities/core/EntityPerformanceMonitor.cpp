/*
 * Collects the types reported during a frame and, at each step of the custom physics update, turns
 * a list that has grown too long into one error message. The reports and the step share one state
 * object held by the engine, and the step empties its list every time, so each count covers only
 * the reports since the step before.
 */
#include "packages/entities/core/EntityPerformanceMonitor.h"

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeRegistry.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"

namespace Verrin::Entities {

EntityPerformanceMonitor::State& EntityPerformanceMonitor::Lists() {
    return Engine::EngineState::Get<State>(Engine::TeardownRank::Services);
}

void EntityPerformanceMonitor::OnTypeInitialized(Engine::TypeId type) {
    WW_ASSERT_MAIN_THREAD("EntityPerformanceMonitor::OnTypeInitialized");
    Lists().initializationsThisFrame.push_back(type);
}

std::string EntityPerformanceMonitor::GetFriendlyName(Engine::TypeId type) {
    WW_ASSERT_MAIN_THREAD("EntityPerformanceMonitor::GetFriendlyName");
    State& state = Lists();
    // Only names containing '<' are stored, so a plain type misses here and is asked of the type
    // registry on each call.
    if (auto it = state.genericTypeNames.find(type); it != state.genericTypeNames.end()) return it->second;
    std::string name = Engine::TypeRegistry::FriendlyName(type);
    if (name.find('<') != std::string::npos) state.genericTypeNames.emplace(type, name);
    return name;
}

void EntityPerformanceMonitor::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("EntityPerformanceMonitor::OnInitialize");
    const Engine::Action step = Engine::Action::From(&EntityPerformanceMonitor::OnUpdate);
    // Removed first so that a repeated call still leaves one registration; two would run the step
    // twice per frame.
    Common::CustomPhysicsUpdate::Update().Remove(step);
    Common::CustomPhysicsUpdate::Update().Add(step);
}

void EntityPerformanceMonitor::OnUpdate() {
    WW_ASSERT_MAIN_THREAD("EntityPerformanceMonitor::OnUpdate");
    State& state = Lists();
    // With the limit at 15, 14 reports stay silent and 15 are logged; a type reported twice counts
    // twice.
    if (state.hasInitialized &&
        state.initializationsThisFrame.size() >= static_cast<std::size_t>(MaxInitializationsPerFrame)) {
        std::string message = "<b>Performance Warning</b>: " + std::to_string(state.initializationsThisFrame.size()) +
                              " entity component and event types were initialized this frame. This likely caused a "
                              "performance spike, consider pre-warming them.";
        for (Engine::TypeId type : state.initializationsThisFrame) message += "\n" + GetFriendlyName(type);
        Engine::Log::Error(message);
    }
    // Cleared in the first frame too, otherwise the start-up types would count against the second.
    state.initializationsThisFrame.clear();
    state.hasInitialized = true;
}

} // namespace Verrin::Entities
