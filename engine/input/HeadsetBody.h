#pragma once
// The headset runtime's body tracking, as the component scenes place it on: the tracked joints of the
// user's body by the runtime's joint id (0..69), in the runtime's right-handed convention, with flags
// and a confidence. The feed (tests, the game runner) sets the state; while none is set the runtime
// has no body this frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

struct BodyJointLocation {
    static constexpr uint64_t OrientationValid = 1;
    static constexpr uint64_t PositionValid = 2;
    static constexpr uint64_t OrientationTracked = 4;
    static constexpr uint64_t PositionTracked = 8;

    uint64_t locationFlags = 0;
    Pose pose;
};

struct HeadsetBodyState {
    // By joint id; a runtime tracking only the upper body reports fewer.
    std::vector<BodyJointLocation> jointLocations;
    float confidence = 0.0f;
    uint32_t skeletonChangedCount = 0;
    double time = 0.0;
};

class HeadsetBody : public SceneComponent {
public:
    static constexpr int32_t FullBodyJointCount = 70;

    // The current state, or null when the runtime has none.
    const HeadsetBodyState* bodyState() const noexcept { return _state ? &*_state : nullptr; }

    // The feed.
    void SetBodyState(HeadsetBodyState state) { _state = std::move(state); }
    void ClearBodyState() noexcept { _state.reset(); }

private:
    std::optional<HeadsetBodyState> _state;
};

} // namespace Engine
