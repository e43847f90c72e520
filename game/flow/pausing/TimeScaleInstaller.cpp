/*
 * Hands out a TimeScale per injection, keeps weak references to them, and recomputes the engine's
 * clock from the whole list whenever one changes. The installer owns none of them, so expired
 * entries are skipped when computing and dropped when the next one is added.
 */
#include "game/flow/pausing/TimeScaleInstaller.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/core/MainThread.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Time.h"

namespace Verrin::WildWeave {

void TimeScaleInstaller::InstallBindings() {
    // The binding outlives this component when the component goes first: it then hands out instances
    // nobody watches.
    const Engine::Handle<TimeScaleInstaller> self(this);
    Container()
        .Bind<TimeScale>()
        .FromMethod([self](Engine::DI::DiContainer& container) {
            auto timeScale = std::make_shared<TimeScale>();
            TimeScaleInstaller* installer = self.Get();
            if (installer != nullptr && !container.IsValidating()) installer->Watch(timeScale);
            return timeScale;
        })
        .AsTransient();
}

void TimeScaleInstaller::Watch(const std::shared_ptr<TimeScale>& timeScale) {
    std::erase_if(_timeScales, [](const std::weak_ptr<TimeScale>& t) { return t.expired(); });
    _timeScales.push_back(timeScale);
    timeScale->SubscribeScaleChangedEvent(ScaleChangedEventHandler::From<&TimeScaleInstaller::OnScaleChangedEvent>(this));
}

void TimeScaleInstaller::OnScaleChangedEvent(TimeScale&) {
    WW_ASSERT_MAIN_THREAD("TimeScaleInstaller::OnScaleChangedEvent");
    if (!enabled()) return;
    // Recorded once, before the first write below; reading it later would pick up an already
    // scaled step and compound the scaling.
    if (!_startFixedDeltaTimeAssigned) {
        _startFixedDeltaTime = Engine::Time::fixedDeltaTime();
        _startFixedDeltaTimeAssigned = true;
    }
    bool anyOverriding = false;
    float scale = 1.0f;
    for (const std::weak_ptr<TimeScale>& weak : _timeScales) {
        const std::shared_ptr<TimeScale> timeScale = weak.lock();
        if (timeScale == nullptr || !timeScale->IsOverriding()) continue;
        // The first overriding wish replaces the default 1 instead of being compared with it, so a
        // lone wish of 2 gives 2. Wishes of 0.5 and 0.25 give 0.25, and a start step of 0.02
        // becomes 0.005.
        scale = anyOverriding ? std::min(scale, timeScale->Scale()) : timeScale->Scale();
        anyOverriding = true;
    }
    Engine::Time::SetTimeScale(scale);
    if (scale > 0.0f) Engine::Time::SetFixedDeltaTime(scale * _startFixedDeltaTime);
}

void TimeScaleInstaller::OnDisable() {
    Engine::Time::SetTimeScale(1.0f);
    if (_startFixedDeltaTimeAssigned) Engine::Time::SetFixedDeltaTime(_startFixedDeltaTime);
}

void TimeScaleInstaller::OnDestroy() {
    // Instances can outlive the installer, and their handlers point at it.
    for (const std::weak_ptr<TimeScale>& weak : _timeScales)
        if (const std::shared_ptr<TimeScale> timeScale = weak.lock())
            timeScale->UnsubscribeScaleChangedEvent(
                ScaleChangedEventHandler::From<&TimeScaleInstaller::OnScaleChangedEvent>(this));
}

} // namespace Verrin::WildWeave
