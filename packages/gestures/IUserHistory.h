#pragma once
// The history of tracked body frames, newest last.
#include <cstdint>

#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class IUserHistory {
public:
    virtual ~IUserHistory() = default;
    // The reference time "now".
    virtual float CurrentTimestamp() const = 0;
    // The frame offsetFromNow seconds before now; GetFrame(0) is the newest.
    virtual const UserFrame& GetFrame(float offsetFromNow) const = 0;
    virtual const UserFrame& GetFrameAt(int32_t absoluteIndex) const = 0;
    // The user's height in metres.
    virtual float Height() const = 0;
};

} // namespace Verrin::Gestures
