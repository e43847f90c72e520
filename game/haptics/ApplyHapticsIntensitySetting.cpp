/*
 * Holds at most one subscription to the record's intensity event and passes each value on to the
 * executor. Enabling and injection may come in either order, so both lead to Subscribe, while
 * disabling and destruction both end in OnDisable.
 */
#include "game/haptics/ApplyHapticsIntensitySetting.h"

#include "engine/di/Injector.h"

namespace WildWeave {

namespace {
// Add and Remove each build the delegate from the same method and object, so no subscription
// handle has to be stored.
Engine::Delegate<void(float)> Handler(ApplyHapticsIntensitySetting* self) {
    return Engine::Delegate<void(float)>::From<&ApplyHapticsIntensitySetting::OnHapticsIntensityChanged>(self);
}
} // namespace

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ApplyHapticsIntensitySetting::~ApplyHapticsIntensitySetting() { OnDisable(); }

void ApplyHapticsIntensitySetting::InjectMembers(Engine::DI::Injector& in) {
    in(_accessibilitySaveData);
    in(_hapticsExecutor);
    in.PostInject([this] {
        if (isActiveAndEnabled()) Subscribe();
    });
}

void ApplyHapticsIntensitySetting::OnEnable() { Subscribe(); }

void ApplyHapticsIntensitySetting::OnDisable() {
    if (_subscribed == nullptr) return;
    _subscribed->HapticsIntensityChangedEvent.Remove(Handler(this));
    _subscribed.reset();
}

void ApplyHapticsIntensitySetting::Subscribe() {
    if (_accessibilitySaveData == nullptr || _hapticsExecutor == nullptr) return;
    // Drops any earlier subscription first, so a second call doesn't make every change arrive
    // twice.
    OnDisable();
    _subscribed = _accessibilitySaveData;
    _subscribed->HapticsIntensityChangedEvent.Add(Handler(this));
    OnHapticsIntensityChanged(_subscribed->HapticsIntensity());
}

void ApplyHapticsIntensitySetting::OnHapticsIntensityChanged(float hapticsIntensity) {
    if (_hapticsExecutor != nullptr) _hapticsExecutor->SetAmplitudeMultiplier(hapticsIntensity);
}

} // namespace WildWeave
