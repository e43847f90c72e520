/*
 * Delays a pause change by wrapping it in a routine that waits for the end of the frame.
 */
#include "packages/common/timing/PauseGate.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Routine.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Common {

namespace {

// `isPaused` is a by-value parameter, so each pending request keeps its own value.
Engine::Routine SwitchAtEndOfFrame(bool isPaused) {
    co_yield Engine::WaitForEndOfFrame{};
    VerrinTime::SetPause(isPaused);
}

} // namespace

void PauseGate::SetPauseAtEndOfFrame(bool isPaused) {
    WW_ASSERT_MAIN_THREAD("PauseGate::SetPauseAtEndOfFrame");
    CoroutineStarter::Start(SwitchAtEndOfFrame(isPaused));
}

} // namespace Verrin::Common
