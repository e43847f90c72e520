#pragma once
// The phone's haptic engine as a stand-in: an engine that is started, stopped and destroyed, and pattern
// players made from patterns of transient and continuous events, with looping and dynamic intensity and
// sharpness controls. Nothing vibrates: the engine and its players keep their latest state and how often
// each operation was called; a test that wants the calls themselves, in order, attaches a recorder.
//
// Whether the device has haptic hardware is scripted (SetHardwareSupport). Create throws
// NotSupportedException without it. Starting or changing a player while its engine is not running, and
// any use of a destroyed engine, throw InvalidOperationException, as the platform reports such errors.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/haptics/HapticRecorder.h"

namespace Engine {

enum class HapticEventType { Transient = 0, Continuous = 1 };

struct HapticEvent {
    HapticEventType type = HapticEventType::Transient;
    float time = 0.0f;     // seconds from the pattern's start
    float duration = 0.0f; // continuous events only
    float intensity = 1.0f;
    float sharpness = 0.5f;
};

struct HapticPattern {
    std::vector<HapticEvent> events;
    // The end of the last event.
    float Duration() const;
};

enum class HapticDynamicParameterId { IntensityControl = 0, SharpnessControl = 1 };

struct HapticDynamicParameter {
    HapticDynamicParameterId id = HapticDynamicParameterId::IntensityControl;
    float value = 1.0f;
    float relativeTime = 0.0f;
};

enum class PhoneHapticOp { EngineStart, EngineStop, EngineDestroy, PlayerStart, PlayerStop, SendParameters, SetLoop };
inline constexpr std::size_t PhoneHapticOpCount = 7;

struct PhoneHapticCall {
    PhoneHapticOp op = PhoneHapticOp::EngineStart;
    int32_t player = 0;       // 0 for engine calls
    float intensityControl = 0.0f;
    float sharpnessControl = 0.0f;
    bool loopEnabled = false;
};

class PhoneHapticEngine;

class HapticPatternPlayer {
public:
    int32_t id() const noexcept { return _id; }
    const HapticPattern& pattern() const noexcept { return _pattern; }

    void Start(float atTime = 0.0f);
    void Stop(float atTime = 0.0f);
    // Applies each parameter; unknown ids cannot occur (enumeration), values outside 0..1 are clamped.
    void SendParameters(std::span<const HapticDynamicParameter> parameters, float atTime = 0.0f);
    void SetLoopEnabled(bool enabled);
    void SetLoopEnd(float seconds);

    // Started and not stopped since (the stand-in does not end patterns by itself).
    bool isPlaying() const noexcept { return _playing; }
    bool loopEnabled() const noexcept { return _loop; }
    float loopEnd() const noexcept { return _loopEnd; }
    // Multipliers of the pattern's own intensity and sharpness, 1 and 0 offsets at creation.
    float intensityControl() const noexcept { return _intensity; }
    float sharpnessControl() const noexcept { return _sharpness; }
    // How often this player's operation (PlayerStart, PlayerStop, SendParameters, SetLoop) succeeded.
    uint64_t CallCount(PhoneHapticOp op) const noexcept { return _calls[static_cast<std::size_t>(op)]; }

private:
    friend class PhoneHapticEngine;
    HapticPatternPlayer(PhoneHapticEngine& engine, int32_t id, HapticPattern pattern)
        : _engine(&engine), _id(id), _pattern(std::move(pattern)) {}
    void Record(PhoneHapticOp op);
    void RequireRunning() const;

    PhoneHapticEngine* _engine;
    int32_t _id;
    HapticPattern _pattern;
    bool _playing = false;
    bool _loop = false;
    float _loopEnd = 0.0f;
    float _intensity = 1.0f;
    float _sharpness = 0.0f;
    std::array<uint64_t, PhoneHapticOpCount> _calls{};
};

class PhoneHapticEngine {
public:
    static bool SupportsHaptics() noexcept;
    static void SetHardwareSupport(bool supported) noexcept;

    static std::shared_ptr<PhoneHapticEngine> Create();
    ~PhoneHapticEngine();
    PhoneHapticEngine(const PhoneHapticEngine&) = delete;
    PhoneHapticEngine& operator=(const PhoneHapticEngine&) = delete;

    void Start();
    // Stops every player too.
    void Stop();
    void Destroy();
    bool isRunning() const noexcept { return _running; }
    bool isDestroyed() const noexcept { return _destroyed; }

    // Players live as long as their engine.
    HapticPatternPlayer& CreatePlayer(const HapticPattern& pattern);
    const std::vector<std::unique_ptr<HapticPatternPlayer>>& players() const noexcept { return _players; }

    // How often the engine's own operation (EngineStart, EngineStop, EngineDestroy) succeeded.
    uint64_t CallCount(PhoneHapticOp op) const noexcept { return _calls[static_cast<std::size_t>(op)]; }

    using Recorder = HapticRecorder<PhoneHapticCall>;
    // Records the engine's and its players' calls from now on until DetachRecorder.
    std::shared_ptr<Recorder> AttachRecorder(std::size_t capacity = Recorder::DefaultCapacity) {
        return _recorder.Attach(capacity);
    }
    void DetachRecorder() { _recorder.Detach(); }

private:
    friend class HapticPatternPlayer;
    PhoneHapticEngine() = default;
    void RequireAlive() const;
    void Record(PhoneHapticOp op);

    bool _running = false;
    bool _destroyed = false;
    int32_t _nextPlayer = 1;
    std::vector<std::unique_ptr<HapticPatternPlayer>> _players;
    std::array<uint64_t, PhoneHapticOpCount> _calls{};
    HapticRecorderSlot<PhoneHapticCall> _recorder;
};

} // namespace Engine
