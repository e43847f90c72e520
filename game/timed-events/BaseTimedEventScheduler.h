#pragma once
// The base of the schedulers of timed world events. Nothing is saved: each time the scheduler is
// enabled, and when the application resumes after a system pause, each event's next moment is derived
// anew from the wall clock (TimedEventSchedule). An event waits for it in pause-aware real time (a game
// pause delays it), then a routine on this component plays it and goes on playing it one interval apart
// in plain real time; an occurrence that falls while the game is paused is skipped.
//
// An event whose next moment is less than MinTimeToWait away gets no start until the next enabling or
// resume; one whose interval is zero seconds or less never starts. Disabling, and a system pause, cancel
// the pending starts and stop the routines. Main thread only.
//
// TTimedEvent is what a derived scheduler lists and plays: a value (held by copy) or a handle to a data
// asset. `AsTimedEvent(const TTimedEvent&)`, found by argument-dependent look-up, gives its schedule or
// null (a missing asset), which is passed over.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Time.h"
#include "game/timed-events/IntervalTime.h"
#include "game/timed-events/TimedEventSchedule.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"

namespace WildWeave {

template <class TTimedEvent>
class BaseTimedEventScheduler : public Engine::SceneComponent {
public:
    // True from a scheduling until a system pause.
    bool Initializing = false;

    virtual std::span<const TTimedEvent> TimedEvents() const = 0;
    virtual float MinTimeToWait() const = 0;

    // The pending first starts, in order of scheduling (fired ones stay until the next stop).
    const std::vector<Verrin::Common::DelayedInvoke>& DelayedInvokes() const noexcept { return _delayedInvokes; }

protected:
    virtual void PlayEvent(const TTimedEvent& timedEvent) = 0;

    void OnEnable() override { ScheduleEvents(); }
    void OnDisable() override { StopCoroutinesAndInvokes(); }
    void OnApplicationPause(bool paused) override {
        if (paused) {
            StopCoroutinesAndInvokes();
            Initializing = false;
        } else if (!Initializing) {
            ScheduleEvents();
        }
    }

    // Plays the event at once and then each time `timedEventInterval` seconds of plain real time have
    // run, carrying the last frame's surplus over; ends once the scheduler is inactive.
    Engine::Routine TimedEventRoutine(TTimedEvent timedEvent, float timedEventInterval) {
        float counter = 0.0f;
        while (isActiveAndEnabled()) {
            if (!Verrin::Common::VerrinTime::IsPaused()) PlayEvent(timedEvent);
            while (counter < timedEventInterval) {
                co_yield nullptr;
                counter += Engine::Time::unscaledDeltaTime();
            }
            counter = std::fmod(counter, timedEventInterval);
        }
    }

    void StopCoroutinesAndInvokes() {
        for (const Verrin::Common::DelayedInvoke& invoke : _delayedInvokes) invoke.Cancel();
        _delayedInvokes.clear();
        StopAllRoutines();
    }

private:
    void ScheduleEvents() {
        Initializing = true;
        for (const TTimedEvent& timedEvent : TimedEvents()) {
            const ITimedEvent* schedule = AsTimedEvent(timedEvent);
            if (schedule == nullptr) continue;
            const int32_t interval = schedule->Interval().ConvertToSeconds();
            const auto wait = TimedEventSchedule::SecondsToWait(interval, schedule->Offset().ConvertToSeconds(),
                                                                TimedEventSchedule::NowUnixSeconds());
            if (!wait) continue;
            const float waitSeconds = static_cast<float>(*wait);
            if (MinTimeToWait() > waitSeconds) continue;
            const Engine::Handle<BaseTimedEventScheduler> self(this);
            _delayedInvokes.push_back(Verrin::Common::DelayedInvoke::DelayUnscaled(
                Engine::Action::FromLambda(this,
                                           [self, timedEvent, interval] {
                                               BaseTimedEventScheduler* scheduler = self.Get();
                                               if (scheduler == nullptr || !scheduler->isActiveAndEnabled()) return;
                                               scheduler->StartRoutine(scheduler->TimedEventRoutine(
                                                   timedEvent, static_cast<float>(interval)));
                                           }),
                waitSeconds));
        }
    }

    std::vector<Verrin::Common::DelayedInvoke> _delayedInvokes;
};

} // namespace WildWeave
