/*
 * Keeps the state of an engine and the pattern players it owns, and counts and records their
 * operations. Each operation first checks that the engine is alive (and running, where a player
 * needs that), then changes state, then calls Record, so a refused call is neither counted nor
 * recorded. Players reach the recorder through their engine, which puts the calls of both in one
 * sequence.
 */
#include "engine/haptics/PhoneHapticEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
std::atomic<bool> g_hardware{true};
}

float HapticPattern::Duration() const {
    // The latest end wins, whatever the list order: a continuous event at 0.5 lasting 1 and a
    // transient at 2 give 2. An empty pattern gives 0.
    float end = 0.0f;
    for (const HapticEvent& e : events)
        end = std::max(end, e.time + (e.type == HapticEventType::Continuous ? e.duration : 0.0f));
    return end;
}

bool PhoneHapticEngine::SupportsHaptics() noexcept { return g_hardware.load(); }
void PhoneHapticEngine::SetHardwareSupport(bool supported) noexcept { g_hardware.store(supported); }

std::shared_ptr<PhoneHapticEngine> PhoneHapticEngine::Create() {
    if (!SupportsHaptics()) throw NotSupportedException("This device has no haptic hardware.");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<PhoneHapticEngine>(new PhoneHapticEngine());
}

PhoneHapticEngine::~PhoneHapticEngine() = default;

void PhoneHapticEngine::RequireAlive() const {
    if (_destroyed) throw InvalidOperationException("The haptic engine has been destroyed.");
}

void PhoneHapticEngine::Start() {
    RequireAlive();
    _running = true;
    Record(PhoneHapticOp::EngineStart);
}

void PhoneHapticEngine::Stop() {
    RequireAlive();
    _running = false;
    // Sets the flag directly, so an engine stop adds no PlayerStop to the players' counts or the
    // record.
    for (auto& p : _players) p->_playing = false;
    Record(PhoneHapticOp::EngineStop);
}

void PhoneHapticEngine::Destroy() {
    // A second call does nothing, so EngineDestroy is counted at most once.
    if (_destroyed) return;
    _running = false;
    _destroyed = true;
    for (auto& p : _players) p->_playing = false;
    Record(PhoneHapticOp::EngineDestroy);
}

HapticPatternPlayer& PhoneHapticEngine::CreatePlayer(const HapticPattern& pattern) {
    RequireAlive();
    for (const HapticEvent& e : pattern.events) {
        if (!std::isfinite(e.time) || e.time < 0.0f || !std::isfinite(e.duration) || e.duration < 0.0f)
            throw ArgumentException("Haptic events need finite times and durations, 0 or more.", "pattern");
    }
    // Each player is its own allocation, so references returned earlier stay valid when the vector
    // grows.
    _players.push_back(std::unique_ptr<HapticPatternPlayer>(new HapticPatternPlayer(*this, _nextPlayer++, pattern)));
    return *_players.back();
}

void PhoneHapticEngine::Record(PhoneHapticOp op) {
    ++_calls[static_cast<std::size_t>(op)];
    _recorder.Add({op});
}

void HapticPatternPlayer::Record(PhoneHapticOp op) {
    ++_calls[static_cast<std::size_t>(op)];
    // Counted on the player only; the record carries the control values as they are after the
    // change.
    _engine->_recorder.Add({op, _id, _intensity, _sharpness, _loop});
}

void HapticPatternPlayer::RequireRunning() const {
    _engine->RequireAlive();
    if (!_engine->_running) throw InvalidOperationException("The haptic engine is not running.");
}

void HapticPatternPlayer::Start(float) {
    RequireRunning();
    _playing = true;
    Record(PhoneHapticOp::PlayerStart);
}

void HapticPatternPlayer::Stop(float) {
    // Needs a live engine but not a running one, so a player can be stopped after its engine was.
    _engine->RequireAlive();
    _playing = false;
    Record(PhoneHapticOp::PlayerStop);
}

void HapticPatternPlayer::SendParameters(std::span<const HapticDynamicParameter> parameters, float) {
    RequireRunning();
    for (const HapticDynamicParameter& p : parameters) {
        if (std::isnan(p.value)) throw ArgumentException("A dynamic parameter's value is not a number.", "parameters");
        const float v = std::clamp(p.value, 0.0f, 1.0f);
        if (p.id == HapticDynamicParameterId::IntensityControl)
            _intensity = v;
        else
            _sharpness = v;
    }
    Record(PhoneHapticOp::SendParameters);
}

void HapticPatternPlayer::SetLoopEnabled(bool enabled) {
    _engine->RequireAlive();
    _loop = enabled;
    Record(PhoneHapticOp::SetLoop);
}

void HapticPatternPlayer::SetLoopEnd(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) throw ArgumentOutOfRangeException("seconds", "The loop end must be 0 or more seconds.");
    _engine->RequireAlive();
    _loopEnd = seconds;
}

} // namespace Engine
