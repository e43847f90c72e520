#pragma once
// Plays a recording back into a body history, one frame per engine frame: the caller moves the clock
// by NextDelta (a frame loop step), then AppendNext stores the next recorded frame as the history's
// newest, with its finger curls and, in a recording with hand joints, its joints, both marked valid
// (the file keeps no validity). The history answers the recording's height from then on. The history
// should have no rig, or its ticks would add the rig's frames in between. A rule judged on the first
// frames looks back past the recording's start into the history's older (or never-written) slots, so
// it agrees with the live judgement once its longest window lies within the recording. Main thread only.
#include <cstddef>

#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/recording/BehaviorRecording.h"

namespace Verrin::Gestures {

class BehaviorReplay {
public:
    explicit BehaviorReplay(BehaviorRecording recording) : _recording(std::move(recording)) {}

    const BehaviorRecording& Recording() const noexcept { return _recording; }
    bool AtEnd() const noexcept { return _next >= _recording.Frames.size(); }
    // Seconds from the frame stored last to the next one (0 for the first); 0 at the end.
    float NextDelta() const noexcept;
    // InvalidOperationException at the end.
    const UserFrame& AppendNext(RuntimeUserHistory& history);

private:
    BehaviorRecording _recording;
    std::size_t _next = 0;
};

} // namespace Verrin::Gestures
