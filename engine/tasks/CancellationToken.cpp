#include "engine/tasks/CancellationToken.h"

#include <map>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/CustomYieldInstruction.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tasks/OperationCanceledException.h"

namespace Engine {

void Detail::CancelState::Cancel() {
    if (canceled) return;
    canceled = true;
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, callback] : pending) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (_id == 0) return;
    if (auto state = _state.lock()) {
        auto& list = state->callbacks;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->first == _id) {
                list.erase(it);
                break;
            }
    }
    _id = 0;
    _state.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    WW_ASSERT_MAIN_THREAD("CancellationToken::ThrowIfCancellationRequested");
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    WW_ASSERT_MAIN_THREAD("CancellationToken::Register");
    if (!_state || !callback) return {};
    if (_state->canceled) {
        callback();
        return {};
    }
    const uint64_t id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

// ---- Component-bound sources ----
//
// Each enable period of a component gets a watch routine on the component; the engine stops (and
// destroys) a component's routines when it is disabled, deactivated or destroyed, and the guard in the
// routine's frame cancels the period's source then.

namespace {

struct NeverDone final : CustomYieldInstruction {
    bool keepWaiting() override { return true; }
};

struct CancelOnExit {
    std::shared_ptr<Detail::CancelState> state;
    ~CancelOnExit() { state->Cancel(); }
};

Routine Watch(std::shared_ptr<Detail::CancelState> state) {
    CancelOnExit guard{std::move(state)};
    // The frame's own: the scheduler keeps it for as long as the routine waits.
    const std::shared_ptr<CustomYieldInstruction> never = std::make_shared<NeverDone>();
    for (;;) co_yield never;
}

struct Period {
    Handle<SceneComponent> component;
    std::shared_ptr<Detail::CancelState> state;
};

struct Periods {
    std::vector<Period> list;
};

// A service: components asked for their period while the scene content goes still find it.
std::vector<Period>& CurrentPeriods() { return EngineState::Get<Periods>(TeardownRank::Services).list; }

} // namespace

CancellationSource CancellationSource::ForComponent(SceneComponent& component) {
    WW_ASSERT_MAIN_THREAD("CancellationSource::ForComponent");
    auto& periods = CurrentPeriods();
    // Forget periods that are over.
    std::erase_if(periods, [](const Period& p) { return p.state->canceled || p.component.IsNull(); });
    for (const Period& p : periods)
        if (p.component.Get() == &component) return CancellationSource(p.state);
    auto state = std::make_shared<Detail::CancelState>();
    if (!component.isActiveAndEnabled() || component.IsDestroyed()) {
        state->canceled = true;
        return CancellationSource(state);
    }
    component.StartRoutine(Watch(state));
    periods.push_back(Period{Handle<SceneComponent>(&component), state});
    return CancellationSource(state);
}

} // namespace Engine
