#pragma once
// The touch screen, fed queued touch states: a touch id, a phase, a position in screen pixels (x
// right, y up from the bottom left, as the mouse), a delta and the touch's start time. The input update
// applies the states queued since the last one in order: a touch begins with Began, follows its Moved
// and Stationary states, and ends with Ended or Canceled; a state that does not fit (a Began for a touch
// in progress, any other phase for a touch that is not) is dropped, as is a Began while MaxTouches are
// in progress. A touch that ended stays readable for the frame that follows, then goes; a touch in
// progress that got no state becomes Stationary with zero delta.
//
// The primary touch is the one that began while no touch was primary, until it goes. Controls, for
// bindings: "primaryTouch/position", "primaryTouch/delta" (each also "/x", "/y"), "primaryTouch/press",
// and "position", "delta", "press" as the same for the primary touch. Position keeps the last one.
//
// Derived types (a game's simulated touch screen) keep their own layout name and still bind as
// "<Touchscreen>". Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputDevices.h"

namespace Engine {

enum class TouchPhase : int32_t { None = 0, Began = 1, Moved = 2, Ended = 3, Canceled = 4, Stationary = 5 };

// What the feed queues.
struct TouchState {
    int32_t touchId = 0;
    TouchPhase phase = TouchPhase::None;
    Vector2 position;
    Vector2 delta;
    double startTime = 0.0;
};

// A snapshot of one touch, as of one applied state (changesThisFrame) or the latest (touches).
struct Touch {
    int32_t touchId = 0;
    TouchPhase phase = TouchPhase::None;
    Vector2 position;
    // What the states of this frame added up to (zero once Stationary).
    Vector2 delta;
    Vector2 startPosition;
    double startTime = 0.0;
    // The unscaled time of the update that applied the state.
    double time = 0.0;

    bool isInProgress() const noexcept {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

class Touchscreen : public InputDevice {
public:
    static constexpr std::size_t MaxTouches = 10;

    static Touchscreen* current();
    static bool IsControl(std::string_view control);

    const char* layout() const noexcept override { return "Touchscreen"; }
    bool IsLayout(std::string_view layout) const override;

    // Feed. Phase None or a non-finite position or delta throws ArgumentException.
    void QueueState(const TouchState& state);

    // The touches in progress and those that ended in the last update, in the order they began.
    const std::vector<Touch>& touches() const noexcept { return _touches; }
    const Touch* FindTouch(int32_t touchId) const;
    // Null when no touch is primary.
    const Touch* primaryTouch() const;
    // Every state the last update applied, in order, as the touch stood after it: the finger downs
    // (Began), moves (Moved) and ups (Ended, Canceled) of the frame, none lost when several share it.
    const std::vector<Touch>& changesThisFrame() const noexcept { return _changes; }

    bool ReadControl(std::string_view control, ControlValue& out) const override;
    void Latch() override;

private:
    void Apply(const TouchState& state, double now);

    std::vector<TouchState> _queue;
    std::vector<Touch> _touches;
    std::vector<Touch> _changes;
    int32_t _primaryId = 0;
    bool _hasPrimary = false;
    ButtonControl _press;
    Vector2 _primaryPosition;
    Vector2 _primaryDelta;
};

} // namespace Engine
