#pragma once
// A static hand shape (a data asset) described by the curl range of each finger: a pointing finger, a
// fist, a finger gun. It tells whether a hand's curls match the shape and how closely they resemble it.
// Each finger is an optional range: its flag enables the finger, its range of curls lies within 0..1.
// A new asset has every finger disabled with the range 0..1.
//
// Stored as {"_thumbRange", "_indexRange", "_middleRange", "_ringRange", "_littleRange"}, each
// {"_shouldOverride": bool, "_value": {"min", "max"}}; a finger left out keeps what the asset holds.
// A range outside 0..1 or with min above max is refused (ArgumentException naming the finger).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "packages/common/math/Range.h"
#include "packages/input/hand-tracking/FingerCurls.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::Gestures {

class HandGestureSO : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "HandGestureSO";

    // One finger: whether it takes part (the flag), and its curl range.
    using FingerRange = Common::OverrideProperty<Common::Range>;

    HandGestureSO() = default;
    explicit HandGestureSO(std::string name) : Engine::Object(std::move(name)) {}

    FingerRange _thumbRange{Common::Range::ZeroToOne};
    FingerRange _indexRange{Common::Range::ZeroToOne};
    FingerRange _middleRange{Common::Range::ZeroToOne};
    FingerRange _ringRange{Common::Range::ZeroToOne};
    FingerRange _littleRange{Common::Range::ZeroToOne};

    // Every enabled finger's curl lies within its range, bounds included; disabled fingers pass. The
    // fingers are tested thumb first and the test stops at the first that fails.
    bool DoesMatch(const Input::FingerCurls& curls) const;
    // Resemblance(curls) >= threshold; false for an asset with no enabled finger, whatever the threshold.
    bool DoesMatch(const Input::FingerCurls& curls, float threshold) const;
    // The sum of the five fingers' closeness over the number of enabled fingers: 1 when every enabled
    // curl lies within its range. 0 when no finger is enabled.
    float Resemblance(const Input::FingerCurls& curls) const;

    // One finger's closeness: 0 when disabled; 1 within the range; above it falling from 1 at the
    // maximum to 0 at a full curl (0 when the maximum is 1); below it the curl over the range's
    // maximum (0 when the maximum is 0); clamped to 0..1. Below the range it thus jumps at the minimum,
    // to min / max: 0.4 in [0.5, 0.8] gives 0.5, a hair under 0.2 in [0.2, 1] about 0.2.
    static float Closeness(const FingerRange& range, float curl);

    friend void from_json(const nlohmann::json& json, HandGestureSO& gesture);

private:
    const FingerRange* Ranges(int finger) const;
    int EnabledFingers() const;
};

} // namespace Verrin::Gestures
