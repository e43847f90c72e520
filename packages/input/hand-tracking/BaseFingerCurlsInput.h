#pragma once
// Finger curls computed from tracked joints, at most once per frame and hand; while no hand is tracked
// (level None) the platform's controller-based curls answer instead. Each finger sums the clamped bends
// of its joints after the metacarpal and divides by MaxCurlAngle() (the thumb's two joints by half of
// it, the little finger by 0.9 of it), clamped to 0..1.
#include <limits>
#include <memory>

#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input {

class BaseFingerCurlsInput : public IFingerCurlsInput {
public:
    const FingerCurls& TryGetState(InputSource inputSource, bool& isValid) override;
    FingerCurlsTrackingLevel GetTrackingLevel(InputSource inputSource) const override;

protected:
    explicit BaseFingerCurlsInput(std::shared_ptr<IHandTrackingInput> handTrackingInput)
        : _handTrackingInput(std::move(handTrackingInput)) {}

    virtual float MaxCurlAngle() const { return 235.0f; }
    virtual const FingerCurls& TryGetStateController(InputSource inputSource, bool& isValid) = 0;
    virtual FingerCurlsTrackingLevel GetTrackingLevelController(InputSource inputSource) const = 0;

private:
    void Compute(const HandJointsReadOnly& joints, FingerCurls& curls) const;

    // Unscaled time of each hand's last computation. They start before any frame so that the first
    // request computes even at time 0.
    double _leftLastUpdate = -std::numeric_limits<double>::infinity();
    double _rightLastUpdate = -std::numeric_limits<double>::infinity();

protected:
    FingerCurls LeftFingerCurls;
    FingerCurls RightFingerCurls;

private:
    std::shared_ptr<IHandTrackingInput> _handTrackingInput;
};

} // namespace Verrin::Input
