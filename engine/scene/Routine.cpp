/*
 * Runs coroutine-based routines, each bound to a host component. Starting one puts its shared
 * state in the scheduler's list and runs it up to its first real wait; Advance resumes the body
 * and ApplyYield turns what it yielded into a wait kind with a deadline, ticket, predicate or
 * child. The frame, fixed-update and end-of-frame passes then walk the list and advance the
 * entries whose wait is over. A routine ends through Finish, which also wakes the routines waiting
 * for it, or through Stop, which does not. Ended entries stay listed until the outermost pass is
 * over, so readers of the list check the status.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <variant>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/detail/RoutineScheduler.h"
#include "engine/scene/detail/TimeControl.h"

namespace Engine {

using Detail::RoutineState;
using Detail::RoutineStatus;
using Detail::RoutineWait;

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<RoutineState>();
    // The state owns the coroutine frame from here on: DestroyFrame or the state's destructor
    // frees it.
    state->coro = std::coroutine_handle<promise_type>::from_promise(*this);
    self = state;
    return Routine(std::move(state));
}

// An empty Routine and one not yet started answer false to both IsRunning and IsDone.
bool Routine::IsRunning() const noexcept { return _state != nullptr && _state->status == RoutineStatus::Running; }
bool Routine::IsDone() const noexcept { return _state != nullptr && _state->status == RoutineStatus::Done; }
bool RoutineHandle::IsRunning() const noexcept {
    return _state != nullptr && _state->status == RoutineStatus::Running;
}

namespace Detail {

RoutineState::~RoutineState() {
    if (coro) coro.destroy();
}

namespace {

struct Scheduler {
    std::vector<std::shared_ptr<RoutineState>> running; // in start order
    int passDepth = 0;
    uint64_t fixedPass = 0;
    uint64_t endPass = 0;
};

Scheduler& S() {
    return EngineState::Get<Scheduler>(TeardownRank::Services);
}

void DestroyFrame(RoutineState& st) {
    if (!st.coro) return;
    auto h = st.coro;
    // Cleared before destroy() because destructors of the body's locals may run code that comes
    // back here; a second call then finds no frame to free.
    st.coro = nullptr;
    h.destroy();
}

void ClearWait(RoutineState& st) {
    st.wait = RoutineWait::None;
    st.predicate = nullptr;
    st.custom = nullptr;
    st.customOwned.reset();
    st.child.reset();
}

void LowerHostCount(RoutineState& st) {
    if (SceneComponent* host = st.host.Get()) RoutineScheduler::AdjustHostCount(*host, -1);
}

void Compact() {
    // Pass walks the list by index, so erasing in the middle of one would shift entries and skip
    // some. A nested pass leaves the cleanup to the outermost.
    if (S().passDepth != 0) return;
    std::erase_if(S().running, [](const std::shared_ptr<RoutineState>& st) { return st->status == RoutineStatus::Done; });
}

void Advance(const std::shared_ptr<RoutineState>& st);

void Finish(const std::shared_ptr<RoutineState>& st) {
    if (st->status == RoutineStatus::Done) return;
    // Set before the frame goes, so a Finish or Stop called from a destructor in it returns at
    // once and the host count drops only once.
    st->status = RoutineStatus::Done;
    LowerHostCount(*st);
    ClearWait(*st);
    DestroyFrame(*st);
    // Routines waiting for this one go on at once.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    // Swapped out so the list cannot change under the loop. A waiter may since have been freed,
    // stopped or moved on to another wait, hence the checks below.
    waiters.swap(st->waiters);
    for (auto& w : waiters) {
        auto parent = w.lock();
        if (parent && parent->status == RoutineStatus::Running && parent->wait == RoutineWait::Routine &&
            parent->child == st)
            Advance(parent);
    }
}

void LogFailure(const RoutineState& st, std::exception_ptr error) {
    Log::Exception(error, st.host.Get());
}

void StartInternal(const Handle<SceneComponent>& host, const std::shared_ptr<RoutineState>& st) {
    st->host = host;
    st->status = RoutineStatus::Running;
    if (SceneComponent* h = host.Get()) RoutineScheduler::AdjustHostCount(*h, +1);
    // Listed before its first step, so a StopAll from inside the body finds it too.
    S().running.push_back(st);
    Advance(st);
}

// Interprets what the routine yielded; true when the routine goes on at once.
bool ApplyYield(const std::shared_ptr<RoutineState>& st) {
    auto& promise = st->coro.promise();
    // Moved out of the promise first: a child started below may stop this routine, which destroys
    // the frame and the promise with it.
    RoutineYield yielded = std::move(promise.yielded);
    promise.yielded = std::monostate{};
    const int32_t frame = Time::frameCount();
    RoutineState& s = *st;
    s.yieldFrame = frame;

    if (std::holds_alternative<std::monostate>(yielded) || std::holds_alternative<NextFrameYield>(yielded)) {
        s.wait = RoutineWait::NextFrame;
        return false;
    }
    if (auto* w = std::get_if<WaitForSeconds>(&yielded)) {
        s.wait = RoutineWait::Seconds;
        // Yielding 0.5 seconds at frame 10 with frame time 2.0 gives target 2.5; the routine
        // resumes in the first frame pass after frame 10 whose time has reached 2.5. Even 0
        // seconds waits for a later frame.
        s.target = RoutineScheduler::FrameTime() + static_cast<double>(w->seconds);
        return false;
    }
    if (auto* w = std::get_if<WaitForSecondsRealtime>(&yielded)) {
        s.target = Time::realtimeSinceStartupAsDouble() + static_cast<double>(w->seconds);
        // Unlike WaitForSeconds, a wait of zero or less goes on within the same step.
        if (Time::realtimeSinceStartupAsDouble() >= s.target) return true;
        s.wait = RoutineWait::Realtime;
        return false;
    }
    if (auto* w = std::get_if<WaitUntil>(&yielded)) {
        if (!w->predicate || w->predicate()) return true;
        s.wait = RoutineWait::Until;
        s.predicate = std::move(w->predicate);
        return false;
    }
    if (auto* w = std::get_if<WaitWhile>(&yielded)) {
        if (!w->predicate || !w->predicate()) return true;
        s.wait = RoutineWait::While;
        s.predicate = std::move(w->predicate);
        return false;
    }
    if (std::holds_alternative<WaitForFixedUpdate>(yielded)) {
        s.wait = RoutineWait::FixedUpdate;
        // The ticket is the number of the latest fixed pass. Yielding after pass 3 stores 3, and
        // pass 4 resumes it as 3 < 4; yielding again during pass 4 stores 4, which holds it until
        // pass 5.
        s.ticket = S().fixedPass;
        return false;
    }
    if (std::holds_alternative<WaitForEndOfFrame>(yielded)) {
        s.wait = RoutineWait::EndOfFrame;
        s.ticket = S().endPass;
        return false;
    }
    if (auto* c = std::get_if<std::shared_ptr<RoutineState>>(&yielded)) {
        std::shared_ptr<RoutineState> child = std::move(*c);
        if (!child) {
            s.wait = RoutineWait::NextFrame;
            return false;
        }
        if (child == st) throw InvalidOperationException("A routine cannot wait for itself.");
        // The child runs under the parent's host. The parent is not among its waiters yet, so a
        // child that ends in this first run is handled by the return of true below, not by a
        // nested Advance.
        if (child->status == RoutineStatus::NotStarted) StartInternal(s.host, child);
        if (st->status != RoutineStatus::Running) return false; // the child stopped its parent
        if (child->status == RoutineStatus::Done) return true;
        s.wait = RoutineWait::Routine;
        s.child = child;
        child->waiters.push_back(st);
        return false;
    }
    if (auto* c = std::get_if<CustomYieldInstruction*>(&yielded)) {
        if (*c == nullptr) {
            s.wait = RoutineWait::NextFrame;
            return false;
        }
        if (!(*c)->keepWaiting()) return true;
        s.wait = RoutineWait::Custom;
        // Only the pointer is kept, so the instruction must outlive the wait; the shared_ptr form
        // below holds it through customOwned.
        s.custom = *c;
        return false;
    }
    if (auto* c = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&yielded)) {
        if (*c == nullptr) {
            s.wait = RoutineWait::NextFrame;
            return false;
        }
        if (!(*c)->keepWaiting()) return true;
        s.wait = RoutineWait::Custom;
        s.customOwned = std::move(*c);
        s.custom = s.customOwned.get();
        return false;
    }
    s.wait = RoutineWait::NextFrame;
    return false;
}

// Runs the routine up to its next wait that is not over yet, its end, or its failure.
void Advance(const std::shared_ptr<RoutineState>& st) {
    std::shared_ptr<RoutineState> keep = st;
    for (;;) {
        // Checked on each turn, since a predicate or keepWaiting called by ApplyYield may have
        // stopped the routine.
        if (st->status != RoutineStatus::Running || !st->coro) return;
        if (st->host.Get() == nullptr) {
            Finish(st);
            return;
        }
        ClearWait(*st);
        // While this is set, Stop only marks the routine done, because a running coroutine's frame
        // must not be destroyed. The frame is freed below once the body has suspended.
        st->executing = true;
        {
            const BusyScope busy(st->host.Get());
            st->coro.resume();
        }
        st->executing = false;
        if (st->status != RoutineStatus::Running) { // stopped from inside its own step
            DestroyFrame(*st);
            return;
        }
        auto& promise = st->coro.promise();
        if (promise.exception) {
            std::exception_ptr error = promise.exception;
            promise.exception = nullptr;
            // A failure ends only this routine: it is logged, not passed on, and Finish lets a
            // waiting parent continue as after a normal end.
            LogFailure(*st, error);
            Finish(st);
            return;
        }
        if (st->coro.done()) {
            Finish(st);
            return;
        }
        bool goOn = false;
        try {
            goOn = ApplyYield(st);
        } catch (...) {
            LogFailure(*st, std::current_exception());
            Finish(st);
            return;
        }
        if (!goOn) return;
    }
}

bool ReadyForFrame(RoutineState& s, int32_t frame) {
    switch (s.wait) {
    case RoutineWait::NextFrame: return frame > s.yieldFrame;
    case RoutineWait::Seconds: return frame > s.yieldFrame && RoutineScheduler::FrameTime() >= s.target;
    case RoutineWait::Realtime: return frame > s.yieldFrame && Time::realtimeSinceStartupAsDouble() >= s.target;
    case RoutineWait::Until: return frame > s.yieldFrame && s.predicate();
    case RoutineWait::While: return frame > s.yieldFrame && !s.predicate();
    case RoutineWait::Custom: return frame > s.yieldFrame && !s.custom->keepWaiting();
    // Finish resumes waiters directly; this case picks up a parent whose child was ended by Stop.
    case RoutineWait::Routine: return s.child == nullptr || s.child->status == RoutineStatus::Done;
    default: return false;
    }
}

template <class Ready>
void Pass(Ready&& ready) {
    Scheduler& sched = S();
    ++sched.passDepth;
    const std::size_t count = sched.running.size(); // routines started during the pass wait for the next
    for (std::size_t i = 0; i < count && i < sched.running.size(); ++i) {
        // A copy, because advancing a routine may start others and reallocate the list.
        std::shared_ptr<RoutineState> st = sched.running[i];
        if (st->status != RoutineStatus::Running) continue;
        bool go = false;
        try {
            go = ready(*st);
        } catch (...) {
            // A predicate or keepWaiting that throws ends its own routine; the pass goes on with
            // the next.
            LogFailure(*st, std::current_exception());
            Finish(st);
            continue;
        }
        if (go) Advance(st);
    }
    --sched.passDepth;
    Compact();
}

} // namespace

double RoutineScheduler::FrameTime() noexcept { return TimeControl::FrameTime(); }

void RoutineScheduler::AdjustHostCount(SceneComponent& host, int delta) noexcept {
    // The count is unsigned, so lowering it from 0 would wrap round.
    if (delta < 0 && host._routineCount == 0) return;
    host._routineCount = static_cast<std::size_t>(static_cast<long long>(host._routineCount) + delta);
}

void RoutineScheduler::Start(SceneComponent& host, const std::shared_ptr<RoutineState>& state) {
    StartInternal(Handle<SceneComponent>(&host), state);
}

// Waiters are not resumed here; they go on in a frame pass that finds their child done. The entry
// itself stays listed until a pass compacts the list.
void RoutineScheduler::Stop(RoutineState& st) {
    if (st.status != RoutineStatus::Running) return;
    st.status = RoutineStatus::Done;
    LowerHostCount(st);
    if (!st.executing) {
        ClearWait(st);
        DestroyFrame(st);
    }
}

void RoutineScheduler::StopAll(SceneComponent& host) {
    auto& running = S().running;
    // Stop erases nothing, so the indices hold. Children started by a yield share the host and are
    // stopped as well.
    for (std::size_t i = 0; i < running.size(); ++i) {
        std::shared_ptr<RoutineState> st = running[i];
        if (st->status == RoutineStatus::Running && st->host.Get() == &host) Stop(*st);
    }
}

void RoutineScheduler::ResumeFrame() {
    const int32_t frame = Time::frameCount();
    Pass([frame](RoutineState& s) { return ReadyForFrame(s, frame); });
}

void RoutineScheduler::ResumeFixedUpdate() {
    const uint64_t pass = ++S().fixedPass;
    Pass([pass](RoutineState& s) { return s.wait == RoutineWait::FixedUpdate && s.ticket < pass; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const uint64_t pass = ++S().endPass;
    Pass([pass](RoutineState& s) { return s.wait == RoutineWait::EndOfFrame && s.ticket < pass; });
}

std::size_t RoutineScheduler::RunningCount() noexcept {
    return static_cast<std::size_t>(std::count_if(S().running.begin(), S().running.end(), [](const auto& st) {
        return st->status == RoutineStatus::Running;
    }));
}

void RoutineScheduler::Reset() {
    auto running = std::move(S().running);
    // The list is moved out and the scheduler replaced first, so anything started by a destructor
    // below lands in the fresh list and not in the one being walked.
    S() = Scheduler{};
    for (auto& st : running) {
        st->status = RoutineStatus::Done;
        ClearWait(*st);
        if (!st->executing) DestroyFrame(*st);
    }
}

} // namespace Detail
} // namespace Engine
