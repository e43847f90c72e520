/*
 * Makes an engine and a player on enable, drops both on disable, and runs the button operations
 * through one guard that needs the player.
 */
#include "packages/input-phone/CoreHapticsTest.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/input-phone/HapticPatternText.h"

namespace Verrin::Input {

void CoreHapticsTest::OnEnable() {
    _hapticEngine = Engine::PhoneHapticEngine::Create();
    _hapticEngine->Start();
    _player = &_hapticEngine->CreatePlayer(HapticPatternText::Parse(_haptic));
}

void CoreHapticsTest::OnDisable() {
    // Cleared before the engine that made the player is destroyed; an operation called while
    // disabled then finds null.
    _player = nullptr;
    if (_hapticEngine != nullptr) _hapticEngine->Destroy();
    _hapticEngine.reset();
}

template <class F>
void CoreHapticsTest::Guarded(F&& operation) {
    try {
        // Thrown inside the try, so a missing player is logged the same way as an error raised by
        // the operation.
        if (_player == nullptr) throw Engine::InvalidOperationException("No haptic pattern player.");
        operation(*_player);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, this);
        Engine::Log::Error(e.what(), this);
    }
}

void CoreHapticsTest::PlayOnce() {
    Guarded([](Engine::HapticPatternPlayer& player) { player.Start(0.0f); });
}

void CoreHapticsTest::PlayLooped() {
    Guarded([](Engine::HapticPatternPlayer& player) { player.Start(0.0f); });
}

void CoreHapticsTest::StopLooped() {
    Guarded([](Engine::HapticPatternPlayer& player) { player.Stop(0.0f); });
}

} // namespace Verrin::Input
