/*
 * Runs three callback lists from two hooks placed in the engine's frame loop. The fixed-step hook
 * raises a flag; the per-frame hook reads the flag to decide whether the non-fixed list is due,
 * then lowers it. The flag therefore says whether a physics step ran since the last per-frame
 * hook. Each list carries a version number by which a run notices that it was changed underneath
 * it.
 */
#include "packages/common/timing/CustomPhysicsUpdate.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/PlayerLoopExtensions.h"

namespace Verrin::Common {

namespace {
struct CustomPhysicsUpdateStaticState {
    // Unscaled seconds added up over frames that had a physics step, since the non-fixed list last
    // ran.
    float timeSinceNonFixedUpdate = 0.0f;
    bool didFixedUpdate = false;
};

CustomPhysicsUpdateStaticState& CustomPhysicsUpdateStatics() {
    return Engine::EngineState::Get<CustomPhysicsUpdateStaticState>(Engine::TeardownRank::LiveObjects);
}

// Services rank: components leave the lists while the scene content is released.
struct CustomPhysicsUpdateLists {
    CustomPhysicsUpdate::Listeners nonFixedUpdate;
    CustomPhysicsUpdate::Listeners fixedUpdate;
    CustomPhysicsUpdate::Listeners update;
};

CustomPhysicsUpdateLists& PhysicsUpdateLists() {
    return Engine::EngineState::Get<CustomPhysicsUpdateLists>(Engine::TeardownRank::Services);
}
} // namespace

void CustomPhysicsUpdate::Listeners::Add(const Engine::Action& callback) {
    WW_ASSERT_MAIN_THREAD("Listeners::Add");
    _listeners.push_back(callback);
    ++_version;
}

void CustomPhysicsUpdate::Listeners::Remove(const Engine::Action& callback) {
    WW_ASSERT_MAIN_THREAD("Listeners::Remove");
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        if (*it == callback) {
            _listeners.erase(it);
            // Only a real removal counts as a change: asking for a callback that is not in the
            // list leaves a run in progress undisturbed.
            ++_version;
            return;
        }
    }
}

// Checks the version after each callback, whether it returned or threw. With three entries added
// to a new list the version is 3; if the first callback adds a fourth, it becomes 4 and the other
// entries are skipped for this run. A change made by the last callback is logged too, although
// nothing was left to run.
void CustomPhysicsUpdate::Listeners::Run() {
    const uint64_t version = _version;
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        // A copy, so that a listener that removes itself does not destroy the callable it is running in.
        const Engine::Action callback = _listeners[i];
        try {
            callback();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        if (_version != version) {
            Engine::Log::Exception(Engine::InvalidOperationException(
                "Collection was modified; enumeration operation may not execute."));
            return;
        }
    }
}

CustomPhysicsUpdate::Listeners& CustomPhysicsUpdate::NonFixedUpdate() {
    WW_ASSERT_MAIN_THREAD("CustomPhysicsUpdate::NonFixedUpdate");
    return PhysicsUpdateLists().nonFixedUpdate;
}

CustomPhysicsUpdate::Listeners& CustomPhysicsUpdate::FixedUpdate() { return PhysicsUpdateLists().fixedUpdate; }

CustomPhysicsUpdate::Listeners& CustomPhysicsUpdate::Update() { return PhysicsUpdateLists().update; }

void CustomPhysicsUpdate::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("CustomPhysicsUpdate::OnInitialize");
    // Both insertions work on this local object, and the engine gets it back in one SetLoop call.
    // Their results are ignored, so a missing step does not keep the other hook out.
    Engine::FrameLoopSystem loop = Engine::FrameLoop::GetCurrentLoop();
    PlayerLoopExtensions::TryInsertDelegateAfter(loop, &Engine::FrameLoopSteps::UpdateScript,
                                                 Engine::Action::From(&OnUpdateHook));
    PlayerLoopExtensions::TryInsertDelegateAfter(loop, &Engine::FrameLoopSteps::FixedUpdateScript,
                                                 Engine::Action::From(&OnFixedUpdateHook));
    Engine::FrameLoop::SetLoop(std::move(loop));
}

void CustomPhysicsUpdate::OnFixedUpdateHook() {
    CustomPhysicsUpdateStatics().didFixedUpdate = true;
    FixedUpdate().Run();
}

void CustomPhysicsUpdate::OnUpdateHook() {
    Update().Run();
    // The limit is 1 / 8 = 0.125 s, compared before this frame's delta is added. With frames of
    // 0.02 s that all had a physics step, the sum is 0.12 after the sixth and 0.14 after the
    // seventh, so the list runs in the eighth and the sum starts again from zero.
    if (!CustomPhysicsUpdateStatics().didFixedUpdate ||
        CustomPhysicsUpdateStatics().timeSinceNonFixedUpdate > 1.0f / MinimumUpdateRate) {
        CustomPhysicsUpdateStatics().timeSinceNonFixedUpdate = 0.0f;
        NonFixedUpdate().Run();
    } else {
        // The engine's own delta: the gathered time is about frames, not about the game's pause.
        CustomPhysicsUpdateStatics().timeSinceNonFixedUpdate += Engine::Time::unscaledDeltaTime();
    }
    CustomPhysicsUpdateStatics().didFixedUpdate = false;
}

} // namespace Verrin::Common
