/*
 * A scale, from the loaded user or from a change event, goes through PitchForScale, and the result
 * is written to each live mixer. OnEnable waits for the loaded event only if the user is not
 * loaded yet; OnDisable removes both subscriptions whichever way that went.
 */
#include "game/user/UserScalePitchHandler.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Entities {

float UserScalePitchHandler::PitchForScale(float scale) const {
    WW_ASSERT_MAIN_THREAD("UserScalePitchHandler::PitchForScale");
    // With the default ranges a scale of 1 lies halfway, so t is 0.5 and the pitch 1; a scale of 2
    // is clamped to t = 1 and gives 1.5.
    const float t = Common::InverseLerp(_scaleRange, scale);
    return 1.0f + (_pitchRange.min + t * (_pitchRange.max - _pitchRange.min));
}

void UserScalePitchHandler::OnEnable() {
    if (_userInfo == nullptr) return;
    _userInfo->SubscribeScaleChangedEvent(Scene::User::ScaleChangedHandler::From<&UserScalePitchHandler::OnScaleChanged>(this));
    if (_userInfo->IsLoaded())
        OnScaleChanged(_userInfo->Scale());
    else
        _userInfo->SubscribeLoadedEvent(Engine::Action::From<&UserScalePitchHandler::OnLoaded>(this));
}

void UserScalePitchHandler::OnDisable() {
    if (_userInfo == nullptr) return;
    _userInfo->UnsubscribeScaleChangedEvent(
        Scene::User::ScaleChangedHandler::From<&UserScalePitchHandler::OnScaleChanged>(this));
    _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&UserScalePitchHandler::OnLoaded>(this));
}

void UserScalePitchHandler::OnLoaded() { OnScaleChanged(_userInfo->Scale()); }

void UserScalePitchHandler::OnScaleChanged(float scale) {
    const float pitch = PitchForScale(scale);
    for (const Engine::Handle<Engine::AudioMixer>& handle : _audioMixers) {
        Engine::AudioMixer* mixer = handle.Get();
        if (mixer == nullptr) continue;
        // A failed write is only logged, so the mixers after it still get the pitch.
        if (!mixer->SetFloat(_nameOfExposedField, pitch))
            Engine::Log::Warning("Mixer '" + mixer->name() + "' has no exposed parameter '" + _nameOfExposedField + "'.");
    }
}

} // namespace Verrin::WildWeave::Entities
