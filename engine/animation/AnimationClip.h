#pragma once
// An animation clip as the players see it: a named length in seconds, whether it loops, its events
// (a receiver's name and an int, a float and a string argument at a time in the clip) and its animated
// float properties (curves by name over the clip's time). Nothing is posed here; players advance time
// over clips, blend their weights, fire their events and read their floats.
//
// Made with Create and owned by nobody: release it with Object::Destroy or DestroyImmediate. States
// playing a released clip keep the length they read when they were made.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

struct AnimationEvent {
    float time = 0.0f;
    // The receiver the event names (see AnimationEventReceivers).
    std::string functionName;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip final : public Object {
public:
    // ArgumentOutOfRangeException for a length below 0 or not finite.
    static AnimationClip* Create(std::string name, float length, bool isLooping = false);

    float length() const noexcept { return _length; }
    bool isLooping() const noexcept { return _isLooping; }
    // For a clip made before its data is read (a data file's asset): the length checked as Create does.
    // States made before keep what they read.
    void SetLength(float length);
    void SetLooping(bool isLooping) noexcept { _isLooping = isLooping; }

    // Kept sorted by time (events at one time in the order added). ArgumentException for an empty
    // function name, ArgumentOutOfRangeException for a time outside 0..length.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const noexcept { return _events; }
    // Drops every event and curve (a data file read again).
    void ClearEventsAndCurves() noexcept {
        _events.clear();
        _curves.clear();
    }

    // Sets (or replaces) the curve of the named float property; ArgumentException for an empty name.
    void SetCurve(std::string propertyName, AnimationCurve curve);
    // The named property's curve, or null.
    const AnimationCurve* FindCurve(std::string_view propertyName) const noexcept;

private:
    AnimationClip(std::string name, float length, bool isLooping)
        : Object(std::move(name)), _length(length), _isLooping(isLooping) {}

    float _length;
    bool _isLooping;
    std::vector<AnimationEvent> _events;
    std::vector<std::pair<std::string, AnimationCurve>> _curves;
};

} // namespace Engine
