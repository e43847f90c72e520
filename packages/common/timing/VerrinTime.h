#pragma once
// The game's frame deltas and clocks. Time spent paused does not count: while paused every delta reads 0
// and every clock stands still, and after the pause each clock goes on from where it stopped. The pause
// state is set from outside, by the game's pause manager at the end of the frame in which the game
// pauses or resumes. The pause state is kept in the engine's state.
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CustomYieldInstruction.h"

namespace Verrin::Common {

class VerrinTime {
public:
    VerrinTime() = delete;

    // One frame delta. Dividing by it when it is 0 (as every delta is while paused) gives 0 instead of
    // an infinity.
    struct SafeFloat {
        float Value = 0.0f;

        constexpr SafeFloat() noexcept = default;
        constexpr SafeFloat(float value) noexcept : Value(value) {}

        friend constexpr float operator+(float a, SafeFloat b) noexcept { return a + b.Value; }
        friend constexpr float operator+(SafeFloat a, float b) noexcept { return a.Value + b; }
        friend constexpr float operator-(float a, SafeFloat b) noexcept { return a - b.Value; }
        friend constexpr float operator-(SafeFloat a, float b) noexcept { return a.Value - b; }
        constexpr SafeFloat operator-() const noexcept { return SafeFloat(-Value); }

        friend constexpr float operator*(float a, SafeFloat b) noexcept { return a * b.Value; }
        friend constexpr float operator*(SafeFloat a, float b) noexcept { return a.Value * b; }
        friend constexpr float operator*(SafeFloat a, SafeFloat b) noexcept { return a.Value * b.Value; }
        friend constexpr Engine::Vector3 operator*(Engine::Vector3 v, SafeFloat s) noexcept { return v * s.Value; }
        friend constexpr Engine::Vector2 operator*(Engine::Vector2 v, SafeFloat s) noexcept { return v * s.Value; }

        friend constexpr float operator/(float a, SafeFloat b) noexcept { return b.Value == 0.0f ? 0.0f : a / b.Value; }
        friend constexpr Engine::Vector3 operator/(Engine::Vector3 v, SafeFloat s) noexcept {
            return s.Value == 0.0f ? Engine::Vector3() : v / s.Value;
        }
        friend constexpr Engine::Vector2 operator/(Engine::Vector2 v, SafeFloat s) noexcept {
            return s.Value == 0.0f ? Engine::Vector2() : v / s.Value;
        }
        // The divisor is the caller's own number: no guard.
        friend constexpr float operator/(SafeFloat a, float b) noexcept { return a.Value / b; }
    };

    // The wait objects are pooled per type. Handed out as shared pointers so that a wait whose routine
    // is stopped early is simply dropped; a finished one puts itself back before it reports done.
    template <class T>
    class EnumeratorPool {
    public:
        static std::shared_ptr<T> Get() {
            auto& idle = Idle();
            if (idle.empty()) return std::make_shared<T>();
            std::shared_ptr<T> item = std::move(idle.back());
            idle.pop_back();
            return item;
        }
        static void Release(std::shared_ptr<T> item) {
            if (item != nullptr) Idle().push_back(std::move(item));
        }
        static std::size_t CountInactive() { return Idle().size(); }

    private:
        static std::vector<std::shared_ptr<T>>& Idle() {
            static std::vector<std::shared_ptr<T>> idle;
            return idle;
        }
    };

    // Waits `SecondsToWait` pause-free real seconds from `StartTime` (a realtimeSinceStartup reading).
    class WaitForSecondsRealtimeEnumerator final : public Engine::CustomYieldInstruction,
                                                   public std::enable_shared_from_this<WaitForSecondsRealtimeEnumerator> {
    public:
        float SecondsToWait = 0.0f;
        float StartTime = 0.0f;
        bool keepWaiting() override;
    };

    // Waits at least one frame, and for as long as the game stays paused.
    class WaitForNextFrameEnumerator final : public Engine::CustomYieldInstruction,
                                             public std::enable_shared_from_this<WaitForNextFrameEnumerator> {
    public:
        bool keepWaiting() override;

    private:
        bool _hasReturnedFirst = false;
    };

    static bool IsPaused() noexcept;
    // Enters or leaves the pause; setting the current state changes nothing.
    static void SetPause(bool isPaused);

    static SafeFloat deltaTime() noexcept;
    static SafeFloat unscaledDeltaTime() noexcept;
    static SafeFloat fixedDeltaTime() noexcept;

    static float realtimeSinceStartup() noexcept;
    static double realtimeSinceStartupAsDouble() noexcept;
    static float time() noexcept;
    static float unscaledTime() noexcept;

    // Yield these from a routine: `co_yield VerrinTime::WaitForNextFrame();`
    static std::shared_ptr<WaitForSecondsRealtimeEnumerator> WaitForSecondsRealtime(float seconds);
    static std::shared_ptr<WaitForNextFrameEnumerator> WaitForNextFrame();
};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::VerrinTime::SafeFloat> {
    std::size_t operator()(Verrin::Common::VerrinTime::SafeFloat s) const noexcept { return std::hash<float>()(s.Value); }
};
