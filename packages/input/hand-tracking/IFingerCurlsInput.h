#pragma once
// Five finger curls per hand. TryGetState returns a reference into the producer's storage; with isValid
// false the values are stale or zero.
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Input {

class IFingerCurlsInput {
public:
    virtual ~IFingerCurlsInput() = default;
    virtual const FingerCurls& TryGetState(InputSource inputSource, bool& isValid) = 0;
    virtual FingerCurlsTrackingLevel GetTrackingLevel(InputSource inputSource) const = 0;
};

} // namespace Verrin::Input
