#pragma once
// A clock for tests: real time moves only when told. By default every frame stepped with an explicit delta
// also moves it by that delta; Advance adds a jump of its own (a pause between frames). Local time is UTC
// moved by a fixed offset, 0 unless set, whatever the machine's time zone.
#include <cstdint>

#include "engine/scene/IClock.h"

namespace Engine {

class ManualClock final : public IClock {
public:
    // The wall clock starts at 2024-01-01 00:00 UTC unless set.
    explicit ManualClock(double realtimeSinceStartup = 0.0, int64_t utcTicks = 638396640000000000LL)
        : _realtime(realtimeSinceStartup), _utcTicks(utcTicks) {}

    double RealtimeSinceStartup() const override { return _realtime; }
    int64_t UtcNowTicks() const override { return _utcTicks; }
    int64_t LocalOffsetSeconds(int64_t /*utcUnixSeconds*/) const override { return _localOffsetSeconds; }
    void OnFrameStepped(double unscaledDeltaSeconds) override {
        if (_followFrames) Advance(unscaledDeltaSeconds);
    }

    // Moves real time and the wall clock forward.
    void Advance(double seconds) {
        _realtime += seconds;
        _utcTicks += static_cast<int64_t>(seconds * 10'000'000.0);
    }
    void SetRealtime(double seconds) { _realtime = seconds; }
    void SetUtcTicks(int64_t ticks) { _utcTicks = ticks; }
    void SetUtcUnixSeconds(int64_t seconds) { _utcTicks = 621355968000000000LL + seconds * 10'000'000LL; }
    // Local time = UTC + this many seconds (east of Greenwich positive).
    void SetLocalOffsetSeconds(int64_t seconds) { _localOffsetSeconds = seconds; }
    // Whether stepped frames move the clock (default true).
    void SetFollowFrames(bool follow) { _followFrames = follow; }

private:
    double _realtime;
    int64_t _utcTicks;
    int64_t _localOffsetSeconds = 0;
    bool _followFrames = true;
};

} // namespace Engine
