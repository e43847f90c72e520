#pragma once
// No finger curls: every hand invalid with all-zero curls, level Estimated.
#include "packages/input/hand-tracking/IFingerCurlsInput.h"

namespace Verrin::Input {

class EmptyFingerCurlsInput final : public IFingerCurlsInput {
public:
    const FingerCurls& TryGetState(InputSource, bool& isValid) override {
        static const FingerCurls curls;
        isValid = false;
        return curls;
    }
    FingerCurlsTrackingLevel GetTrackingLevel(InputSource) const override {
        return FingerCurlsTrackingLevel::Estimated;
    }
};

} // namespace Verrin::Input
