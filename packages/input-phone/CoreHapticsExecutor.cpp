/*
 * Turns amplitudes into intensity changes on one looping player, and plays taps on a second player
 * that bypasses the amplitude path. The loop is started by the first amplitude and then left
 * running; _isPlaying remembers this and is cleared by a reset or a loss of focus. Both players
 * depend on the engine, which follows the application's focus.
 */
#include "packages/input-phone/CoreHapticsExecutor.h"

#include "engine/core/Log.h"
#include "engine/scene/ApplicationFocus.h"

namespace Verrin::Input {

namespace {

constexpr float MutedMultiplier = 0.0001f;

bool DrivesActuator(InputSource source) { return source == InputSource::RightHand || source == InputSource::Any; }

Engine::HapticPattern ContinuousPattern() {
    Engine::HapticPattern pattern;
    pattern.events.push_back({Engine::HapticEventType::Continuous, 0.0f, 1.0f, 0.6f, 0.08f});
    return pattern;
}

Engine::HapticPattern TransientPattern() {
    Engine::HapticPattern pattern;
    pattern.events.push_back({Engine::HapticEventType::Transient, 0.0f, 0.0f, 0.8f, 0.0f});
    return pattern;
}

} // namespace

CoreHapticsExecutor::CoreHapticsExecutor() {
    // Subscribed before the hardware check, and Dispose likewise unsubscribes before its own
    // check, so the two match on a phone without haptics.
    Engine::ApplicationFocus::focusChanged().Add(
        Engine::Delegate<void(bool)>::From<&CoreHapticsExecutor::OnFocusChanged>(this));
    _supportsHaptics = Engine::PhoneHapticEngine::SupportsHaptics();
    if (!_supportsHaptics) return;

    _dynamicParameters = {_hapticIntensityParameter, _sharpnessParameter};
    _hapticEngine = Engine::PhoneHapticEngine::Create();
    _hapticEngine->Start();
    _player = &_hapticEngine->CreatePlayer(ContinuousPattern());
    _player->SetLoopEnabled(true);
    _player->SetLoopEnd(0.0f);
    _oneShotPlayer = &_hapticEngine->CreatePlayer(TransientPattern());
    Engine::Log::Info("Initialized Core Haptics");
}

CoreHapticsExecutor::~CoreHapticsExecutor() { Dispose(); }

void CoreHapticsExecutor::Dispose() {
    // The destructor calls Dispose as well, so after an explicit call the flag makes the second
    // one do nothing.
    if (_disposed) return;
    _disposed = true;
    Engine::ApplicationFocus::focusChanged().Remove(
        Engine::Delegate<void(bool)>::From<&CoreHapticsExecutor::OnFocusChanged>(this));
    if (!_supportsHaptics) return;
    _hapticEngine->Stop();
    _hapticEngine->Destroy();
}

void CoreHapticsExecutor::LateTick() {
    if (!_supportsHaptics || _disposed) return;
    if (!_hasSetHapticsAllowedDuringRecording) {
        // The first late tick restarts the engine once the platform has settled.
        _hapticEngine->Stop();
        _hapticEngine->Start();
        _hasSetHapticsAllowedDuringRecording = true;
    }
    UpdateLoop();
}

// The engine is stopped while the app has no focus; a player on a stopped engine refuses to play.
bool CoreHapticsExecutor::CanPlay() const { return _supportsHaptics && !_disposed && _hapticEngine->isRunning(); }

void CoreHapticsExecutor::SendParameters(Engine::HapticPatternPlayer& player, float intensity, float sharpness) {
    _hapticIntensityParameter.value = intensity;
    _sharpnessParameter.value = sharpness;
    _dynamicParameters = {_hapticIntensityParameter, _sharpnessParameter};
    player.SendParameters(_dynamicParameters);
}

void CoreHapticsExecutor::ExecuteInternal(InputSource inputSource, float amplitude) {
    if (!CanPlay() || !DrivesActuator(inputSource)) return;
    // Sent on every accepted call, so a running loop follows the amplitude without a restart, and
    // sent before Start when the loop is idle.
    SendParameters(*_player, amplitude, 0.0f);
    if (!_isPlaying) {
        _player->Start();
        _isPlaying = true;
    }
}

void CoreHapticsExecutor::ResetHaptics(InputSource inputSource) {
    // CanPlay is not used here, so a reset clears the flag even while the engine is stopped.
    if (!_supportsHaptics || _disposed || !DrivesActuator(inputSource)) return;
    _isPlaying = false;
    _player->Stop();
}

void CoreHapticsExecutor::PlayOneShot(float sharpness, float intensityMultiplier) {
    if (!CanPlay() || AmplitudeMultiplier() <= MutedMultiplier) return;
    // With an amplitude multiplier of 0.5 and an intensityMultiplier of 0.8, the intensity sent is
    // 0.4.
    SendParameters(*_oneShotPlayer, AmplitudeMultiplier() * intensityMultiplier, sharpness);
    // Stopping first cuts off a tap that is still playing, so quick taps each start afresh.
    _oneShotPlayer->Stop();
    _oneShotPlayer->Start();
}

void CoreHapticsExecutor::OnFocusChanged(bool hasFocus) {
    if (!_supportsHaptics || _disposed) return;
    if (hasFocus) {
        _player->SetLoopEnabled(true);
        _hapticEngine->Start();
    } else {
        _player->Stop();
        _player->SetLoopEnabled(false);
        _hapticEngine->Stop();
        // Without this, ExecuteInternal would take the loop as running after focus returns and
        // would never start it again.
        _isPlaying = false;
    }
}

} // namespace Verrin::Input
