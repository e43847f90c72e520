/*
 * Queues permission requests and answers them later from a frame-loop hook at the time-update
 * step. A request records the frame it was made in; Answer picks out those that have waited long
 * enough, updates the granted and never-ask sets, then calls the matching callback. The scripted
 * answer and delay are read when requests are answered, not when they are made. The state also
 * owns the hook, which is why resetting clears it field by field.
 */
#include "engine/platform/Permission.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// Declared ahead because the hook in PermissionState takes its address.
void Answer();

struct Request {
    std::string permission;
    PermissionCallbacks callbacks;
    int32_t frame = 0;
};

struct PermissionState {
    std::set<std::string> granted;
    std::set<std::string> neverAsk;
    PermissionAnswer answer = PermissionAnswer::Granted;
    int frames = 1;
    int32_t requests = 0;
    std::vector<Request> pending;
    FrameLoopHook hook{FrameLoopSteps::TimeUpdate, Action::From(&Answer)};
};

// A service: scene content that asks as it goes still finds it.
PermissionState& P() { return EngineState::Get<PermissionState>(TeardownRank::Services); }

// Contains whatever a callback throws, so that the other requests due in the same pass are still
// answered. An unset callback is skipped.
void Call(const Delegate<void(const std::string&)>& callback, const std::string& permission) {
    if (!callback) return;
    try {
        callback(permission);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Answer() {
    PermissionState& p = P();
    const int32_t now = Time::frameCount();
    std::vector<Request> due;
    // With a delay of 1, a request made in frame 10 is not due in frame 10 (0 frames waited) and
    // is due in frame 11.
    auto ready = [&](const Request& r) { return now - r.frame >= p.frames; };
    // Due requests leave the queue before any callback runs: a callback may request again or call
    // Reset, and either would change the vector during the loop.
    for (Request& r : p.pending)
        if (ready(r)) due.push_back(std::move(r));
    // The due entries have been moved from, but the test reads only their frame number, a plain
    // integer that a move leaves intact.
    p.pending.erase(std::remove_if(p.pending.begin(), p.pending.end(), ready), p.pending.end());
    for (const Request& r : due) {
        // An earlier "don't ask again" outranks the script. It is looked up for each request in
        // turn, so a change made by one callback counts for the requests after it.
        const PermissionAnswer answer = p.neverAsk.count(r.permission) != 0 ? PermissionAnswer::DeniedAndDontAskAgain : p.answer;
        if (answer == PermissionAnswer::DeniedAndDontAskAgain) p.neverAsk.insert(r.permission);
        switch (answer) {
            case PermissionAnswer::Granted:
                // Granted before the callback, so that a callback asking
                // HasUserAuthorizedPermission gets true.
                P().granted.insert(r.permission);
                Call(r.callbacks.PermissionGranted, r.permission);
                break;
            case PermissionAnswer::Denied: Call(r.callbacks.PermissionDenied, r.permission); break;
            case PermissionAnswer::DeniedAndDontAskAgain:
                Call(r.callbacks.PermissionDeniedAndDontAskAgain, r.permission);
                break;
        }
    }
}

} // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    WW_ASSERT_MAIN_THREAD("Permission::HasUserAuthorizedPermission");
    return P().granted.count(permission) != 0;
}

void Permission::RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks) {
    WW_ASSERT_MAIN_THREAD("Permission::RequestUserPermission");
    if (permission.empty()) throw ArgumentException("A permission request needs the permission's name.", "permission");
    PermissionState& p = P();
    // Answer is reached only through this hook, so each request makes sure of it before joining
    // the queue.
    p.hook.Ensure();
    ++p.requests;
    p.pending.push_back({permission, std::move(callbacks), Time::frameCount()});
}

// Granting also lifts "don't ask again"; withdrawing a grant does not bring it back, so the next
// request gets the scripted answer.
void Permission::SetAuthorized(const std::string& permission, bool authorized) {
    WW_ASSERT_MAIN_THREAD("Permission::SetAuthorized");
    if (authorized) {
        P().granted.insert(permission);
        P().neverAsk.erase(permission);
    } else
        P().granted.erase(permission);
}

void Permission::SetRequestAnswer(PermissionAnswer answer, int frames) {
    WW_ASSERT_MAIN_THREAD("Permission::SetRequestAnswer");
    if (frames < 0) throw ArgumentOutOfRangeException("frames", "A request is answered no earlier than when it is made.");
    P().answer = answer;
    P().frames = frames;
}

int32_t Permission::requestCount() { return P().requests; }
int32_t Permission::pendingRequestCount() { return static_cast<int32_t>(P().pending.size()); }
bool Permission::isNeverAsked(const std::string& permission) { return P().neverAsk.count(permission) != 0; }

// Waiting requests are dropped without an answer: none of their callbacks run. The hook is left as
// it is.
void Permission::Reset() {
    WW_ASSERT_MAIN_THREAD("Permission::Reset");
    PermissionState& p = P();
    p.granted.clear();
    p.neverAsk.clear();
    p.answer = PermissionAnswer::Granted;
    p.frames = 1;
    p.requests = 0;
    p.pending.clear();
}

} // namespace Engine
