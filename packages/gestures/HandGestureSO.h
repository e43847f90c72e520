#pragma once
// A static hand shape described by the curl range of each finger (a pointing finger, a fist, a thumb
// out), and how closely a hand's current curls resemble it. Only enabled fingers count.
#include <string>

#include "engine/core/Object.h"
#include "packages/common/math/Range.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

class HandGestureSO : public Engine::Object {
public:
    // One finger: whether it takes part, and its curl range within 0..1.
    struct FingerRange {
        bool Enabled = false;
        Verrin::Common::Range Value{0.0f, 1.0f};
    };

    HandGestureSO() = default;
    explicit HandGestureSO(std::string name) : Engine::Object(std::move(name)) {}

    FingerRange _thumbRange;
    FingerRange _indexRange;
    FingerRange _middleRange;
    FingerRange _ringRange;
    FingerRange _littleRange;

    // The sum of the enabled fingers' closeness over their count: 1 for a curl inside its range,
    // falling towards 0 outside it. Not a number when no finger is enabled.
    float Resemblance(const Verrin::Input::FingerCurls& curls) const;

    static float Closeness(const FingerRange& range, float curl);
};

} // namespace Verrin::Gestures
