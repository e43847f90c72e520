/*
 * Scores a hand's finger curls against the ranges stored in an asset, and loads those ranges from
 * JSON. Exact matching tests the enabled ranges directly, while threshold matching goes through
 * Resemblance, which averages Closeness. Finger numbers 0 to 4 tie the pointer tables, FieldNames
 * and the curls together, so their orders must agree.
 */
#include "packages/gestures/HandGestureSO.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Verrin::Gestures {

using Engine::Mathf;

namespace {
constexpr int FingerCount = 5;
constexpr const char* FieldNames[FingerCount] = {"_thumbRange", "_indexRange", "_middleRange", "_ringRange",
                                                 "_littleRange"};
} // namespace

const HandGestureSO::FingerRange* HandGestureSO::Ranges(int finger) const {
    const FingerRange* ranges[FingerCount] = {&_thumbRange, &_indexRange, &_middleRange, &_ringRange, &_littleRange};
    return ranges[finger];
}

float HandGestureSO::Closeness(const FingerRange& range, float curl) {
    if (!range.ShouldOverride()) return 0.0f;
    const float min = range.Value().min;
    const float max = range.Value().max;
    if (curl >= min && curl <= max) return 1.0f;
    // Both differences are negative here, so the quotient is positive: with max 0.8, a curl of 0.9
    // gives -0.1 / -0.2 = 0.5. The test for a max of 1 avoids dividing by zero.
    if (curl > max) return max == 1.0f ? 0.0f : Mathf::Clamp01((curl - 1.0f) / (max - 1.0f));
    return max == 0.0f ? 0.0f : Mathf::Clamp01(curl / max);
}

// With every finger disabled nothing can fail, so this overload returns true where the threshold
// overload returns false.
bool HandGestureSO::DoesMatch(const Input::FingerCurls& curls) const {
    for (int finger = 0; finger < FingerCount; ++finger) {
        const FingerRange& range = *Ranges(finger);
        if (!range.ShouldOverride()) continue;
        const float curl = curls[finger];
        if (curl < range.Value().min || curl > range.Value().max) return false;
    }
    return true;
}

bool HandGestureSO::DoesMatch(const Input::FingerCurls& curls, float threshold) const {
    // The count is needed because Resemblance gives 0 for a shape without enabled fingers, which
    // would pass a threshold of 0 or less.
    return EnabledFingers() > 0 && Resemblance(curls) >= threshold;
}

int HandGestureSO::EnabledFingers() const {
    int enabled = 0;
    for (int finger = 0; finger < FingerCount; ++finger)
        if (Ranges(finger)->ShouldOverride()) ++enabled;
    return enabled;
}

float HandGestureSO::Resemblance(const Input::FingerCurls& curls) const {
    const int enabled = EnabledFingers();
    // A shape without fingers resembles nothing.
    if (enabled == 0) return 0.0f;
    float sum = 0.0f;
    // Disabled fingers add 0 and are not in the divisor: two enabled fingers at 1 and 0.5 give 1.5
    // / 2 = 0.75.
    for (int finger = 0; finger < FingerCount; ++finger) sum += Closeness(*Ranges(finger), curls[finger]);
    return sum / static_cast<float>(enabled);
}

void from_json(const nlohmann::json& json, HandGestureSO& gesture) {
    HandGestureSO::FingerRange* ranges[FingerCount] = {&gesture._thumbRange, &gesture._indexRange, &gesture._middleRange,
                                        &gesture._ringRange, &gesture._littleRange};
    // Everything is read and checked before the asset changes.
    HandGestureSO::FingerRange read[FingerCount];
    for (int finger = 0; finger < FingerCount; ++finger) {
        // Starting from the current range lets a missing flag, min or max keep its value; a lone
        // min is then checked against the max already held.
        read[finger] = *ranges[finger];
        const auto field = json.find(FieldNames[finger]);
        if (field == json.end()) continue;
        bool enabled = read[finger].ShouldOverride();
        Common::Range range = read[finger].Value();
        if (auto flag = field->find("_shouldOverride"); flag != field->end()) flag->get_to(enabled);
        if (auto value = field->find("_value"); value != field->end()) {
            if (auto min = value->find("min"); min != value->end()) min->get_to(range.min);
            if (auto max = value->find("max"); max != value->end()) max->get_to(range.max);
        }
        // Negating the whole test also refuses NaN, since comparisons with NaN are false.
        if (!(range.min >= 0.0f && range.max <= 1.0f && range.min <= range.max))
            throw Engine::ArgumentException(std::string("The curl range of ") + FieldNames[finger] +
                                            " must lie within 0..1 with min no greater than max.",
                                            FieldNames[finger]);
        read[finger] = HandGestureSO::FingerRange(range, enabled);
    }
    for (int finger = 0; finger < FingerCount; ++finger) *ranges[finger] = read[finger];
}

} // namespace Verrin::Gestures
