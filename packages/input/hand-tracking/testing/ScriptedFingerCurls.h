#pragma once
// Finger curls scripted by tests: the curls each source reports and whether they are valid (a source
// never set reports zero curls, invalid), at the level given.
#include <map>

#include "packages/input/hand-tracking/IFingerCurlsInput.h"

namespace Verrin::Input::Tests {

class ScriptedFingerCurls : public IFingerCurlsInput {
public:
    const FingerCurls& TryGetState(InputSource source, bool& isValid) override {
        auto it = curls.find(source);
        isValid = it != curls.end() && valid[source];
        return it == curls.end() ? none : it->second;
    }
    FingerCurlsTrackingLevel GetTrackingLevel(InputSource) const override { return level; }

    // Middle, ring and little at one value, thumb and index open.
    void SetGrip(InputSource source, float curl) {
        FingerCurls& c = curls[source];
        c.MiddleCurl() = c.RingCurl() = c.LittleCurl() = curl;
        valid[source] = true;
    }

    std::map<InputSource, FingerCurls> curls;
    std::map<InputSource, bool> valid;
    FingerCurlsTrackingLevel level = FingerCurlsTrackingLevel::Full;

private:
    FingerCurls none;
};

} // namespace Verrin::Input::Tests
