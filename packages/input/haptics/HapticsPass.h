#pragma once
// What a haptics pass does the same in both executors, whatever guards their queue: raising the update
// listeners, driving each mixed source at its sum times the multiplier, and resetting the sources that
// sounded last pass and are silent in this one. The executor fills Mixed() from its queue and drops the
// spent entries between Drive and Finish, under its own locks.
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "packages/input/haptics/HapticsQueue.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

class HapticsPass {
public:
    // By index, each delegate copied: a listener may subscribe or unsubscribe others. A listener's
    // exception is logged and the others still run.
    static void RaiseListeners(const std::vector<HapticsExecutorEventHandler>& listeners, IHapticsExecutor& executor) {
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            HapticsExecutorEventHandler listener = listeners[i];
            try {
                listener(executor);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }

    std::vector<MixedAmplitude>& Mixed() noexcept { return _mixed; }

    // A skipped pass (paused, muted) leaves nothing to reset later: the executor silenced everything.
    void Skip() noexcept { _previous.clear(); }

    // execute(source, amplitude in 0..1) for each mixed source.
    template <class Execute>
    void Drive(float multiplier, Execute&& execute) {
        for (const MixedAmplitude& mixed : _mixed) {
            execute(mixed.inputSource, std::clamp(mixed.sum * multiplier, 0.0f, 1.0f));
            std::erase(_previous, mixed.inputSource);
        }
    }

    // reset(source) for each source of the last pass that this one did not drive; `drove` is false for a
    // pass over an empty queue. Then this pass's sources are the ones to watch.
    template <class Reset>
    void Finish(bool drove, Reset&& reset) {
        for (InputSource source : _previous) reset(source);
        _previous.clear();
        if (drove)
            for (const MixedAmplitude& mixed : _mixed) _previous.push_back(mixed.inputSource);
    }

private:
    std::vector<InputSource> _previous;
    std::vector<MixedAmplitude> _mixed;
};

} // namespace Verrin::Input
