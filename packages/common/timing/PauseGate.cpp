#include "packages/common/timing/PauseGate.h"

#include "engine/scene/Routine.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Common {

namespace {

Engine::Routine SwitchAtEndOfFrame(bool isPaused) {
    co_yield Engine::WaitForEndOfFrame{};
    VerrinTime::SetPause(isPaused);
}

} // namespace

void PauseGate::SetPauseAtEndOfFrame(bool isPaused) { CoroutineStarter::Start(SwitchAtEndOfFrame(isPaused)); }

} // namespace Verrin::Common
